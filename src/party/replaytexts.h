/*
 * Supplies the wording of the replay window as functions, so each text is looked up when it is
 * asked for and follows the translator installed at that moment. All of them share the context
 * "ReplayWindow", with the Japanese text as both the lookup key and the fallback when no
 * translation is found.
 */
#pragma once

#include "party/partytexts.h"

#include <QCoreApplication>
#include <QString>

// The texts of the replay and its animated keepsake.
namespace ReplayTexts {

inline QString menuReplay() { return QCoreApplication::translate("ReplayWindow", "リプレイ…"); }
// The same source text in the same context also serves title() and fileStem(), so one translation
// changes all three, including the file name suggested for the GIF.
inline QString replayButton() { return QCoreApplication::translate("ReplayWindow", "リプレイ"); }
inline QString title() { return QCoreApplication::translate("ReplayWindow", "リプレイ"); }
inline QString headingFor(const QString &player, const QString &face)
{
    // A replay without a player is headed by its face instead, and without さん: an empty player and
    // the face "X" give "X のリプレイ".
    if (player.isEmpty())
        return QCoreApplication::translate("ReplayWindow", "%1 のリプレイ").arg(face);
    return QCoreApplication::translate("ReplayWindow", "%1さんのリプレイ").arg(PartyTexts::isolated(player));
}
inline QString fasterHint() { return QCoreApplication::translate("ReplayWindow", "画面をクリックすると早送りします"); }
// The factor goes in as a plain number, so 4 gives "×4".
inline QString speed(int times) { return QCoreApplication::translate("ReplayWindow", "×%1").arg(times); }
inline QString watchAgain() { return QCoreApplication::translate("ReplayWindow", "もう一度見る"); }
inline QString saveGif() { return QCoreApplication::translate("ReplayWindow", "GIF アニメで保存…"); }
inline QString copy() { return QCoreApplication::translate("ReplayWindow", "コピー"); }
inline QString close() { return QCoreApplication::translate("ReplayWindow", "閉じる"); }
inline QString stop() { return QCoreApplication::translate("ReplayWindow", "中止"); }
inline QString making() { return QCoreApplication::translate("ReplayWindow", "アニメーションを作っています…"); }
inline QString stopped() { return QCoreApplication::translate("ReplayWindow", "中止しました。"); }
inline QString copied() { return QCoreApplication::translate("ReplayWindow", "アニメーションのファイルと最後の画面をコピーしました。"); }
inline QString makeFailed() { return QCoreApplication::translate("ReplayWindow", "アニメーションを作れませんでした。"); }
inline QString saveFailed() { return QCoreApplication::translate("ReplayWindow", "アニメーションを保存できませんでした。"); }
// A translation must keep the "(*.gif)" part, which is the pattern by which a file dialog filters.
inline QString gifFilter() { return QCoreApplication::translate("ReplayWindow", "GIF アニメ (*.gif)"); }
inline QString fileStem() { return QCoreApplication::translate("ReplayWindow", "リプレイ"); }

}
