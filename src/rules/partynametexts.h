#pragma once

#include "platform/translatedtext.h"
#include "platform/textlines.h"
#include "rules/partyrules.h"

#include <QString>

// What the name check tells the players, character for character: the
// rules give these verdicts, so the limits they quote are the rules' own.
namespace PartyTexts {

inline TranslatedText TooFewPlayers { [] { return QCoreApplication::translate("PartyTexts", "%1人以上の名前を入れて下さい。").arg(PartyRules::MinPlayers); } };
inline TranslatedText TooManyPlayers { [] { return QCoreApplication::translate("PartyTexts", "遊べるのは%1人までです。").arg(PartyRules::MaxPlayers); } };
inline QString nameTooLong(const QString &name)
{
    return TextLines::lines(QCoreApplication::translate("PartyTexts", "名前は%1文字までにして下さい。").arg(PartyRules::MaxNameLength), name);
}
inline QString sameName(const QString &name)
{
    return TextLines::lines(QCoreApplication::translate("PartyTexts", "同じ名前が２つあります。別の名前にして下さい。"), name);
}

}
