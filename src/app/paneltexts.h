#pragma once

#include "platform/translatedtext.h"

#include <QChar>
#include <QCoreApplication>
#include <QString>

// The texts of the panel beside the scene on a large screen, and of the
// menu item it shares with the game menu.
namespace PanelTexts {

inline TranslatedText Album { "PanelTexts", QT_TRANSLATE_NOOP("PanelTexts", "顔アルバム") };
inline TranslatedText LeaveFullScreen { "PanelTexts", QT_TRANSLATE_NOOP("PanelTexts", "全画面を終える") };
inline TranslatedText PartyHeading { "PanelTexts", QT_TRANSLATE_NOOP("PanelTexts", "パーティ") };
// A name on its own, isolated from the sentence around it.
inline QString turn(const QString &player)
{
    return QCoreApplication::translate("PanelTexts", "★ %1さんの番です").arg(QChar(0x2068) + player + QChar(0x2069));
}
inline QString score(int points) { return QCoreApplication::translate("PanelTexts", "%1点").arg(points); }
// A player who has not played yet.
inline TranslatedText NoScore { "PanelTexts", QT_TRANSLATE_NOOP("PanelTexts", "－") };

}
