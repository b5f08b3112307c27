#pragma once

#include "platform/textlines.h"
#include "rules/parts.h"

#include <QChar>
#include <QCoreApplication>
#include <QString>

// Every text the face editor shows, in one place. Lines of Label1 and of
// message boxes are joined by a lone CR.
namespace EditorTexts {

using TextLines::lines;

inline const QString NoMoreFaces = QStringLiteral("これ以上は追加できません。");

inline const QString ReplaceCreatedFace
    = lines(QStringLiteral("前回作成した顔は変更されますが、続けますか？"),
            QStringLiteral("（メニューの「ゲーム」－「顔の追加」から、前回作成した顔は追加できます。）"));

inline const QString Opened = lines(QStringLiteral("「読み込み」ボタンを押して作成したい顔を読み込んでください。"),
                                    QStringLiteral("顔の作成を中止したいときは「キャンセル」ボタンを押して下さい"));

inline const QString AlreadyRegistered = QStringLiteral(
    "その顔は既に登録されています。もう一度「読み込み」ボタンを押して別の顔を選んで下さい。");

inline const QString TooLarge = lines(QStringLiteral("画像のサイズが大きすぎます。別の画像を読み込むか、"),
                                      QStringLiteral("２５０ピクセル以下×２５０ピクセル以下に変更してから読み込んでください。"));

// A picture larger than the canvas: fitted (face cropped, scaled down) on
// Yes, refused as always on No.
inline const QString FitLarge = QCoreApplication::translate(
    "FaceEditor", "大きな画像です。顔の部分を切り抜いて、２５０×２５０に収まるように縮小しますか？");

// The button that cuts all four parts from the proposals at once.
inline const QString Omakase = QCoreApplication::translate("FaceEditor", "おまかせ");

// Said under the load's guidance when no face was found: the parts are cut
// by hand.
inline const QString NoFaceFound = QCoreApplication::translate("FaceEditor", "顔が見つかりませんでした。");

// What the editor's file dialog offers: the pictures it always took, and
// the photo formats of phones and the web.
inline const QString PhotoFilter = QCoreApplication::translate(
    "FaceEditor",
    "全てのピクチャファイル|*.bmp;*.dib;*.gif;*.jpg;*.jpeg;*.png;*.webp|ビットマップ(*.bmp;*.dib)|*.bmp;*.dib|"
    "GIFイメージ(*.gif)|*.gif|JPEGイメージ(*.jpg;*.jpeg)|*.jpg;*.jpeg|PNGイメージ(*.png)|*.png|"
    "WebPイメージ(*.webp)|*.webp");

inline const QString ChoosePart = QStringLiteral("作成したい部分のボタンを押してください。");

inline const QString DragAroundPart
    = lines(QStringLiteral("顔の画面上で作成したい部分を"), QStringLiteral("ドラッグして囲んでください。"));

inline const QString PartCut = lines(QStringLiteral("別の作成したい部分のボタンを押してください。"),
                                     QStringLiteral("やり直したい場合はもう一度その部分のボタンを押してください。"),
                                     QStringLiteral("塗りつぶしの色を変更したい場合は顔の画面上をクリックして下さい。"));

inline const QString AllPartsCut
    = lines(QStringLiteral("やり直したい場合はもう一度その部分のボタンを押してください。"),
            QStringLiteral("以上でよければ、この顔を登録しますので名前を入力して「OK」ボタンを押してください。"));

// A name of nothing but blanks would be a nameless row in the add-face list.
inline const QString NameMissing = QStringLiteral("顔の名前を入力して下さい。");

inline const QString NameInUse = QStringLiteral("入力された名前は既に使われています。別の名前に変えてください。");

inline const QString Registering = QStringLiteral("顔データを登録中・・・");

inline const QString SelectionScreen = QStringLiteral(
    "「顔選択」ボタンを押すごとに顔が変わるので、好きな顔が出たら「スタート」ボタンを押して下さい。");

// The one failure message of the load, OK and cancel buttons, after the
// path of the picture last chosen.
inline QString pictureMissing(const QString &path)
{
    return lines(path + QStringLiteral("　のピクチャは存在しません。"),
                 QStringLiteral("「読み込み」ボタンを押して、正しいファイル名を入力して下さい。"));
}

// The part names the player sees on the part buttons, in part order.
inline const auto &PartNames = Parts::Names;

// A registration must not save a picture with no pixels: the player is told
// which part to cut again.
inline QString emptyPart(int part)
{
    return lines(QStringLiteral("「") + PartNames[part] + QStringLiteral("」の範囲に幅か高さがないため、登録できません。"),
                 QStringLiteral("「") + PartNames[part] + QStringLiteral("」ボタンを押して、もう一度ドラッグして囲んでください。"));
}

// What a failed registration tells the player: what failed, then the
// system's own words. Nothing of the new face is kept.
inline const QString RegistrationFailed = QStringLiteral("顔データを登録できませんでした。");
inline const QString PictureNotSaved = QStringLiteral("画像ファイルを保存できませんでした。");

}
