/*
 * Holds the Japanese wording of the main window's messages, status lines and button captions as
 * translatable constants, and joins the two-line ones on request. Being inline variables, they are
 * one object each however many sources include the header.
 */
#pragma once

#include "platform/translatedtext.h"
#include "platform/textlines.h"

#include <QChar>
#include <QString>

// The main window's own texts, character for character. Lines of a label or
// a message are joined by a lone CR.
namespace GameTexts {

using TextLines::lines;

// QT_TRANSLATE_NOOP only marks the literal for Qt's translation tools and yields it unchanged. The
// context is written twice in each entry, and the two must agree for a lookup to find the
// translation.
inline TranslatedText HighColor { "GameTexts", QT_TRANSLATE_NOOP("GameTexts", "画面の表示色をHigh Color以上にしてお使い下さい。") };
inline TranslatedText ClickToStart { "GameTexts", QT_TRANSLATE_NOOP("GameTexts", "どこかをクリックするとゲームが始まります。") };
// This and the instructions below quote button captions inside 「」, so a changed caption has to be
// changed here as well.
inline TranslatedText Selection { "GameTexts", QT_TRANSLATE_NOOP("GameTexts", "「顔選択」ボタンを押すごとに顔が変わるので、好きな顔が出たら「スタート」ボタンを押して下さい。") };
inline TranslatedText PracticeLine1 { "GameTexts", QT_TRANSLATE_NOOP("GameTexts", "練習モードです。目・鼻・口をそれぞれドラッグして顔の上に置いて下さい。") };
inline TranslatedText PracticeLine2 { "GameTexts", QT_TRANSLATE_NOOP("GameTexts", "本番モードにするには「練習」ボタンを押して下さい。") };
inline TranslatedText BlindLine1 { "GameTexts", QT_TRANSLATE_NOOP("GameTexts", "本番モードです。目・鼻・口をそれぞれドラッグして顔の上に置いて下さい。（但し、動き出すと消えますよ！）") };
inline TranslatedText BlindLine2 { "GameTexts", QT_TRANSLATE_NOOP("GameTexts", "練習モードにするには「本番」ボタンを押して下さい。") };
inline TranslatedText PressUnveil { "GameTexts", QT_TRANSLATE_NOOP("GameTexts", "「お披露目」ボタンを押して下さい。") };
inline TranslatedText PressNext { "GameTexts", QT_TRANSLATE_NOOP("GameTexts", "「次へ」ボタンを押して下さい。") };
inline TranslatedText WentWell { "GameTexts", QT_TRANSLATE_NOOP("GameTexts", "うまくできましたか？・・・") };
inline TranslatedText TryAgain { "GameTexts", QT_TRANSLATE_NOOP("GameTexts", "もう一度やってみたい場合は、「もう一度」ボタンを押して下さい。") };
// A picture of the application folder that cannot be loaded; the paths
// follow, one a line.
inline TranslatedText PictureMissing { "GameTexts", QT_TRANSLATE_NOOP("GameTexts", "次の画像ファイルが見つからないか、読み込めません。") };

inline TranslatedText CaptionPick { "GameTexts", QT_TRANSLATE_NOOP("GameTexts", "顔選択") };
inline TranslatedText CaptionStart { "GameTexts", QT_TRANSLATE_NOOP("GameTexts", "スタート") };
inline TranslatedText CaptionUnveil { "GameTexts", QT_TRANSLATE_NOOP("GameTexts", "お披露目") };
// The mode button names the mode in force, not the one a press leads to: 練習 is shown during
// practice, and pressing it switches to 本番.
inline TranslatedText CaptionPractice { "GameTexts", QT_TRANSLATE_NOOP("GameTexts", "練習") };
inline TranslatedText CaptionBlind { "GameTexts", QT_TRANSLATE_NOOP("GameTexts", "本番") };
inline TranslatedText CaptionNext { "GameTexts", QT_TRANSLATE_NOOP("GameTexts", "次へ") };
inline TranslatedText CaptionAgain { "GameTexts", QT_TRANSLATE_NOOP("GameTexts", "もう一度") };

// Joined at each call rather than stored, since the result is a plain QString.
inline QString practiceText() { return lines(PracticeLine1, PracticeLine2); }
inline QString blindText() { return lines(BlindLine1, BlindLine2); }
inline QString wentWellText() { return lines(WentWell, TryAgain); }

}
