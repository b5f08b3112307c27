#pragma once

#include "platform/textlines.h"

#include <QChar>
#include <QString>

// The main window's own texts, character for character. Lines of a label or
// a message are joined by a lone CR.
namespace GameTexts {

using TextLines::lines;

inline const QString HighColor = QStringLiteral("画面の表示色をHigh Color以上にしてお使い下さい。");
inline const QString ClickToStart = QStringLiteral("どこかをクリックするとゲームが始まります。");
inline const QString Selection = QStringLiteral(
    "「顔選択」ボタンを押すごとに顔が変わるので、好きな顔が出たら「スタート」ボタンを押して下さい。");
inline const QString PracticeLine1 = QStringLiteral(
    "練習モードです。目・鼻・口をそれぞれドラッグして顔の上に置いて下さい。");
inline const QString PracticeLine2 = QStringLiteral("本番モードにするには「練習」ボタンを押して下さい。");
inline const QString BlindLine1 = QStringLiteral(
    "本番モードです。目・鼻・口をそれぞれドラッグして顔の上に置いて下さい。（但し、動き出すと消えますよ！）");
inline const QString BlindLine2 = QStringLiteral("練習モードにするには「本番」ボタンを押して下さい。");
inline const QString PressUnveil = QStringLiteral("「お披露目」ボタンを押して下さい。");
inline const QString PressNext = QStringLiteral("「次へ」ボタンを押して下さい。");
inline const QString WentWell = QStringLiteral("うまくできましたか？・・・");
inline const QString TryAgain = QStringLiteral("もう一度やってみたい場合は、「もう一度」ボタンを押して下さい。");
// A picture of the application folder that cannot be loaded; the paths
// follow, one a line.
inline const QString PictureMissing = QStringLiteral("次の画像ファイルが見つからないか、読み込めません。");

inline const QString CaptionSentaku = QStringLiteral("顔選択");
inline const QString CaptionStart = QStringLiteral("スタート");
inline const QString CaptionUnveil = QStringLiteral("お披露目");
inline const QString CaptionPractice = QStringLiteral("練習");
inline const QString CaptionBlind = QStringLiteral("本番");
inline const QString CaptionNext = QStringLiteral("次へ");
inline const QString CaptionAgain = QStringLiteral("もう一度");

inline QString practiceText() { return lines(PracticeLine1, PracticeLine2); }
inline QString blindText() { return lines(BlindLine1, BlindLine2); }
inline QString wentWellText() { return lines(WentWell, TryAgain); }

}
