#pragma once

#include "forms/picture.h"
#include "platform/translatedtext.h"
#include "platform/textlines.h"
#include "rules/parts.h"

#include <QChar>
#include <QCoreApplication>
#include <QString>
#include <optional>

// Every text the face editor shows, in one place. Lines of statusLabel and of
// message boxes are joined by a lone CR.
namespace EditorTexts {

using TextLines::lines;

inline TranslatedText NoMoreFaces { "EditorTexts", QT_TRANSLATE_NOOP("EditorTexts", "これ以上は追加できません。") };

inline TranslatedText ReplaceCreatedFace { [] { return lines(QCoreApplication::translate("EditorTexts", "前回作成した顔は変更されますが、続けますか？"),
            QCoreApplication::translate("EditorTexts", "（メニューの「ゲーム」－「顔の追加」から、前回作成した顔は追加できます。）")); } };

inline TranslatedText Opened { [] { return lines(QCoreApplication::translate("EditorTexts", "「読み込み」ボタンを押して作成したい顔を読み込んでください。"),
                                    QCoreApplication::translate("EditorTexts", "顔の作成を中止したいときは「キャンセル」ボタンを押して下さい")); } };

inline TranslatedText AlreadyRegistered { "EditorTexts", QT_TRANSLATE_NOOP("EditorTexts", "その顔は既に登録されています。もう一度「読み込み」ボタンを押して別の顔を選んで下さい。") };

inline TranslatedText TooLarge { [] { return lines(QCoreApplication::translate("EditorTexts", "画像のサイズが大きすぎます。別の画像を読み込むか、"),
                                      QCoreApplication::translate("EditorTexts", "２５０ピクセル以下×２５０ピクセル以下に変更してから読み込んでください。")); } };

// A picture larger than the canvas: fitted (face cropped, scaled down) on
// Yes, refused as always on No.
inline TranslatedText FitLarge { "EditorTexts", QT_TRANSLATE_NOOP("EditorTexts", "大きな画像です。顔の部分を切り抜いて、２５０×２５０に収まるように縮小しますか？") };

// The button that cuts all four parts from the proposals at once.
inline TranslatedText Omakase { "EditorTexts", QT_TRANSLATE_NOOP("EditorTexts", "おまかせ") };

// Said under the load's guidance when no face was found: the parts are cut
// by hand.
inline TranslatedText NoFaceFound { "EditorTexts", QT_TRANSLATE_NOOP("EditorTexts", "顔が見つかりませんでした。") };

// Said once, under the load's guidance, when the face finder is installed
// but broken: おまかせ is not coming.
inline TranslatedText FinderUnavailable { "EditorTexts", QT_TRANSLATE_NOOP("EditorTexts", "顔を自動で見つける機能が使えません。") };

inline TranslatedText ChoosePart { "EditorTexts", QT_TRANSLATE_NOOP("EditorTexts", "作成したい部分のボタンを押してください。") };

inline TranslatedText DragAroundPart { [] { return lines(QCoreApplication::translate("EditorTexts", "顔の画面上で作成したい部分を"), QCoreApplication::translate("EditorTexts", "ドラッグして囲んでください。")); } };

inline TranslatedText PartCut { [] { return lines(QCoreApplication::translate("EditorTexts", "別の作成したい部分のボタンを押してください。"),
                                     QCoreApplication::translate("EditorTexts", "やり直したい場合はもう一度その部分のボタンを押してください。"),
                                     QCoreApplication::translate("EditorTexts", "塗りつぶしの色を変更したい場合は顔の画面上をクリックして下さい。")); } };

inline TranslatedText AllPartsCut { [] { return lines(QCoreApplication::translate("EditorTexts", "やり直したい場合はもう一度その部分のボタンを押してください。"),
            QCoreApplication::translate("EditorTexts", "以上でよければ、この顔を登録しますので名前を入力して「OK」ボタンを押してください。")); } };

// A name of nothing but blanks would be a nameless row in the add-face list.
inline TranslatedText NameMissing { "EditorTexts", QT_TRANSLATE_NOOP("EditorTexts", "顔の名前を入力して下さい。") };

inline TranslatedText NameInUse { "EditorTexts", QT_TRANSLATE_NOOP("EditorTexts", "入力された名前は既に使われています。別の名前に変えてください。") };

inline TranslatedText Registering { "EditorTexts", QT_TRANSLATE_NOOP("EditorTexts", "顔データを登録中・・・") };

inline TranslatedText SelectionScreen { "EditorTexts", QT_TRANSLATE_NOOP("EditorTexts", "「顔選択」ボタンを押すごとに顔が変わるので、好きな顔が出たら「スタート」ボタンを押して下さい。") };

// The one failure message of the load, OK and cancel buttons, after the
// path of the picture last chosen.
// A picture that did not load: said to be missing only when it is; a file
// that is there is named for what it is (no picture, unreadable, too large).
// A failure already known (a photo too large to fit) is not diagnosed again.
inline QString pictureMissing(const QString &path, std::optional<Picture::Failure> known = std::nullopt)
{
    QString first = Picture::failureText(path, known ? *known : Picture::diagnose(path));
    if (first.isEmpty())
        first = QCoreApplication::translate("EditorTexts", "%1　のピクチャは存在しません。").arg(path);
    return lines(first, QCoreApplication::translate("EditorTexts", "「読み込み」ボタンを押して、正しいファイル名を入力して下さい。"));
}

// The part names the player sees on the part buttons, in part order.
inline const auto &PartNames = Parts::Names;

// A registration must not save a picture with no pixels: the player is told
// which part to cut again.
inline QString emptyPart(int part)
{
    return lines(QCoreApplication::translate("EditorTexts", "「%1」の範囲に幅か高さがないため、登録できません。").arg(PartNames[part]),
                 QCoreApplication::translate("EditorTexts", "「%1」ボタンを押して、もう一度ドラッグして囲んでください。").arg(PartNames[part]));
}

// What a failed registration tells the player: what failed, then the
// system's own words. Nothing of the new face is kept.
inline TranslatedText RegistrationFailed { "EditorTexts", QT_TRANSLATE_NOOP("EditorTexts", "顔データを登録できませんでした。") };

}
