/*
 * Supplies the wording of the add-face dialog and puts its longer messages together. Fixed texts
 * are TranslatedText objects, while texts that carry a name or a path are functions. Those
 * functions translate a whole sentence containing %1 and only then insert the value, because a
 * sentence already filled in would match no entry of the translation. Messages of two lines are
 * joined by lines() at the moment they are asked for.
 */
#pragma once

#include "forms/picture.h"
#include "platform/translatedtext.h"
#include "platform/textlines.h"
#include "rules/parts.h"

#include <QChar>
#include <QString>
#include <array>

// The add-face dialog's own texts, character for character. Lines of a
// label or a message are joined by a lone CR.
namespace AddFaceTexts {

using TextLines::lines;

// QT_TRANSLATE_NOOP only marks the text for the translation tools and leaves it as it is. The
// context is therefore written twice, once for the lookup and once for the tools, and the two must
// agree or the translation isn't found.
inline TranslatedText Caption { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "顔の追加") };

inline TranslatedText OpeningLine1 { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "▼をクリックして追加する顔を選んでください。") };
inline TranslatedText OpeningLine2 { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "新規に登録する場合は、登録する顔の名前を入力してから「新規」ボタンを押して下さい。") };
inline TranslatedText SearchHint { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "「検索」ボタンを押すとファイルを探せます。「参照」ボタンを押すと入力したファイル名の画像が出ます。") };
inline TranslatedText NewFaceInstruction { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "それぞれのファイル名を入力して「ＯＫ」ボタンを押して下さい。") };
inline TranslatedText ChosenLine2 { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "各部分のファイル名を変更した場合はその内容で保存されます。") };

inline TranslatedText CaptionNew { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "新規") };
inline TranslatedText CaptionOk { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "ＯＫ") };
inline TranslatedText CaptionClose { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "閉じる") };
inline TranslatedText CaptionHelp { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "ヘルプ") };
inline TranslatedText CaptionBrowse { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "検索") };
inline TranslatedText CaptionView { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "参照") };
inline TranslatedText CaptionFileName { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "ファイル名") };
// In tab order, which the layout relies on. The last four hand over a function that reads
// Parts::Names, so a part's name is written in one place only; tab 2 shows name 0 and tab 5 shows
// name 3.
inline std::array<TranslatedText, 6> TabCaptions {
    TranslatedText { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "普通の顔") },
    TranslatedText { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "のっぺらぼうの顔") },
    TranslatedText { [] { return QString(Parts::Names[0]); } }, TranslatedText { [] { return QString(Parts::Names[1]); } },
    TranslatedText { [] { return QString(Parts::Names[2]); } }, TranslatedText { [] { return QString(Parts::Names[3]); } } };

inline TranslatedText NoMoreFaces { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "これ以上は追加できません。") };
inline TranslatedText NameRegistered { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "その名前は登録済みです。別の名前を入力して下さい。") };
inline TranslatedText FilesMissing { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "選択された顔の全体または部分のファイルが見つかりません。別の顔を選択して下さい。") };
inline TranslatedText NoName { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "顔の名前が入力されていません！") };
inline TranslatedText NameBlank { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "顔の名前を入力して下さい。") };
inline TranslatedText NotAllFiles { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "全てのファイル名が入力されていません！") };
// The limit of 250 by 250 pixels is repeated here in words only, so a change of the limit must
// reach this text and its translations too.
inline TranslatedText TooLargeLine1 { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "画像のサイズが大きすぎます。別の画像を読み込むか、") };
inline TranslatedText TooLargeLine2 { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "２５０ピクセル以下×２５０ピクセル以下に変更してから読み込んでください。") };
// Follows the file name; it opens with an ideographic space.
inline TranslatedText NoPictureSuffix { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "　のピクチャは存在しません。") };
inline TranslatedText NoPictureLine2 { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "正しいファイル名を入力して下さい。") };
inline TranslatedText ConfirmLine2 { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "よろしいですか？") };

// Joined afresh at each call, so the wording isn't frozen at program start as a stored string
// would be.
inline QString openingText() { return lines(OpeningLine1, OpeningLine2); }
// arg() runs once and doesn't scan what it inserted, so a name that itself contains %1 comes out
// unchanged.
inline QString chosenText(const QString &name)
{
    return lines(QCoreApplication::translate("AddFaceTexts", "「%1」でよければ、「ＯＫ」ボタンを押して下さい。").arg(name), ChosenLine2);
}
inline QString alreadyAdded(const QString &name)
{
    return QCoreApplication::translate("AddFaceTexts", "「%1」は既に追加されています。別の名前を入力して下さい。").arg(name);
}
// Another face took the name while the dialog was open (another copy of the game).
inline TranslatedText NameInUse { "AddFaceTexts", QT_TRANSLATE_NOOP("AddFaceTexts", "入力された名前は既に使われています。別の名前に変えてください。") };
// Said to be missing only when it is; a file that is there is named for what it is.
inline QString noPicture(const QString &path)
{
    QString first = Picture::failureText(path, Picture::diagnose(path));
    if (first.isEmpty())
        first = QCoreApplication::translate("AddFaceTexts", "%1　のピクチャは存在しません。").arg(path);
    return lines(first, NoPictureLine2);
}
inline QString tooLarge() { return lines(TooLargeLine1, TooLargeLine2); }
// The second line makes this a question, so it needs a message box whose buttons let the player
// decline.
inline QString confirmNew(const QString &name)
{
    return lines(QCoreApplication::translate("AddFaceTexts", "「%1」で新規登録します。").arg(name), ConfirmLine2);
}

}
