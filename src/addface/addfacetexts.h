#pragma once

#include "platform/textlines.h"
#include "rules/parts.h"

#include <QChar>
#include <QString>
#include <array>

// The add-face dialog's own texts, character for character. Lines of a
// label or a message are joined by a lone CR.
namespace AddFaceTexts {

using TextLines::lines;

inline const QString Caption = QStringLiteral("顔の追加");

inline const QString OpeningLine1 = QStringLiteral("▼をクリックして追加する顔を選んでください。");
inline const QString OpeningLine2 = QStringLiteral(
    "新規に登録する場合は、登録する顔の名前を入力してから「新規」ボタンを押して下さい。");
inline const QString SearchHint = QStringLiteral(
    "「検索」ボタンを押すとファイルを探せます。「参照」ボタンを押すと入力したファイル名の画像が出ます。");
inline const QString NewFaceInstruction = QStringLiteral("それぞれのファイル名を入力して「ＯＫ」ボタンを押して下さい。");
inline const QString ChosenLine2 = QStringLiteral("各部分のファイル名を変更した場合はその内容で保存されます。");

inline const QString CaptionNew = QStringLiteral("新規");
inline const QString CaptionOk = QStringLiteral("ＯＫ");
inline const QString CaptionClose = QStringLiteral("閉じる");
inline const QString CaptionHelp = QStringLiteral("ヘルプ");
inline const QString CaptionBrowse = QStringLiteral("検索");
inline const QString CaptionView = QStringLiteral("参照");
inline const QString CaptionFileName = QStringLiteral("ファイル名");
inline const std::array<QString, 6> TabCaptions { QStringLiteral("普通の顔"), QStringLiteral("のっぺらぼうの顔"),
                                                  Parts::Names[0], Parts::Names[1], Parts::Names[2], Parts::Names[3] };

inline const QString NoMoreFaces = QStringLiteral("これ以上は追加できません。");
inline const QString NameRegistered = QStringLiteral("その名前は登録済みです。別の名前を入力して下さい。");
inline const QString FilesMissing = QStringLiteral(
    "選択された顔の全体または部分のファイルが見つかりません。別の顔を選択して下さい。");
inline const QString NoName = QStringLiteral("顔の名前が入力されていません！");
inline const QString NameBlank = QStringLiteral("顔の名前を入力して下さい。");
inline const QString NotAllFiles = QStringLiteral("全てのファイル名が入力されていません！");
inline const QString TooLargeLine1 = QStringLiteral("画像のサイズが大きすぎます。別の画像を読み込むか、");
inline const QString TooLargeLine2 = QStringLiteral("２５０ピクセル以下×２５０ピクセル以下に変更してから読み込んでください。");
// Follows the file name; it opens with an ideographic space.
inline const QString NoPictureSuffix = QStringLiteral("　のピクチャは存在しません。");
inline const QString NoPictureLine2 = QStringLiteral("正しいファイル名を入力して下さい。");
inline const QString ConfirmLine2 = QStringLiteral("よろしいですか？");

inline QString openingText() { return lines(OpeningLine1, OpeningLine2); }
inline QString chosenText(const QString &name)
{
    return lines(QStringLiteral("「") + name + QStringLiteral("」でよければ、「ＯＫ」ボタンを押して下さい。"), ChosenLine2);
}
inline QString alreadyAdded(const QString &name)
{
    return QStringLiteral("「") + name + QStringLiteral("」") + QStringLiteral("は既に追加されています。別の名前を入力して下さい。");
}
// Another face took the name while the dialog was open (another copy of the game).
inline const QString NameInUse = QStringLiteral("入力された名前は既に使われています。別の名前に変えてください。");
inline QString noPicture(const QString &path) { return lines(path + NoPictureSuffix, NoPictureLine2); }
inline QString tooLarge() { return lines(TooLargeLine1, TooLargeLine2); }
inline QString confirmNew(const QString &name)
{
    return lines(QStringLiteral("「") + name + QStringLiteral("」で新規登録します。"), ConfirmLine2);
}

}
