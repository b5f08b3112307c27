/*
 * Holds the album window's wording under one translation context, as fixed texts marked for
 * translation and a numbered name built on request.
 */
#pragma once

#include "platform/translatedtext.h"

#include <QCoreApplication>
#include <QString>

// The face album's own texts.
namespace AlbumTexts {

inline TranslatedText Caption { "AlbumTexts", QT_TRANSLATE_NOOP("AlbumTexts", "顔アルバム") };
inline TranslatedText Hint { "AlbumTexts", QT_TRANSLATE_NOOP("AlbumTexts", "遊ぶ顔をダブルクリックするか、選んで「この顔で遊ぶ」を押して下さい。") };
inline TranslatedText PartyHint { "AlbumTexts", QT_TRANSLATE_NOOP("AlbumTexts", "パーティで遊べる、得点の出る顔だけが並んでいます。") };
inline TranslatedText Choose { "AlbumTexts", QT_TRANSLATE_NOOP("AlbumTexts", "この顔で遊ぶ") };
inline TranslatedText Close { "AlbumTexts", QT_TRANSLATE_NOOP("AlbumTexts", "閉じる") };
inline TranslatedText CreatedFace { "AlbumTexts", QT_TRANSLATE_NOOP("AlbumTexts", "作った顔") };
// The number is put in after translation, so one translated text serves both samples.
inline QString sampleFace(int n) { return QCoreApplication::translate("AlbumTexts", "サンプルの顔%1").arg(n); }

}
