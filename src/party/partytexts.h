#pragma once

#include "platform/textlines.h"
#include "rules/partynametexts.h"
#include "rules/partyrules.h"
#include "rules/parts.h"
#include "rules/rules.h"

#include <QChar>
#include <QCoreApplication>
#include <QString>
#include <array>

// The texts of the reveal card and of party play, character for character.
// Lines of a label or a message are joined by a lone CR, as everywhere in
// the game.
namespace PartyTexts {

using TextLines::lines;

// The game menu.
inline const QString MenuCard = QStringLiteral("採点の内訳…");
inline const QString MenuParty = QStringLiteral("パーティ…");
inline const QString MenuEndParty = QStringLiteral("パーティを終える");

// The reveal card.
inline const QString CardTitle = QStringLiteral("採点の内訳");
inline const auto &PartNames = Parts::Names;
inline const QString ErrorHeading = QStringLiteral("ずれ");
inline const QString Total = QStringLiteral("合計");
inline const QString Score = QStringLiteral("得点");
inline QString pixels(int n) { return QString::number(n) + QStringLiteral(" px"); }
inline QString points(int n) { return QString::number(n) + QStringLiteral(" 点"); }
inline const QString OverLimit = QStringLiteral("%1 px を超えるずれは %1 px として数えます。").arg(Rules::MaxCountedError);
inline const QString Legend = QStringLiteral("点線：正しい位置　矢印：置いた位置");
inline QString playerOnCard(const QString &player) { return player + QStringLiteral("さん"); }

inline const QString Save = QStringLiteral("保存…");
inline const QString Copy = QStringLiteral("コピー");
inline const QString Close = QStringLiteral("閉じる");
inline QString saved(const QString &path) { return QStringLiteral("保存しました：") + path; }
inline const QString Copied = QStringLiteral("クリップボードにコピーしました。");
inline const QString SaveFailed = QStringLiteral("画像を保存できませんでした。");
inline const QString PngFilter = QStringLiteral("PNG 画像 (*.png)");
inline const QString CardFileStem = QStringLiteral("採点の内訳");

// Setting up a party.
inline const QString SetupTitle = QStringLiteral("パーティ");
inline const QString SetupPrompt = QStringLiteral("遊ぶ人の名前を、遊ぶ順に入れて下さい（%1～%2人）。")
                                        .arg(PartyRules::MinPlayers)
                                        .arg(PartyRules::MaxPlayers);
inline QString playerLabel(int n) { return QString::number(n) + QStringLiteral("人目"); }
inline const QString FaceLabel = QStringLiteral("顔");
inline const QString Begin = QStringLiteral("はじめる");
inline QString shuffledTrayOption()
{
    return QCoreApplication::translate("PartySetupDialog", "部品の置き場所を一人ずつばらばらにする");
}
inline QString curtainOption()
{
    return QCoreApplication::translate("PartySetupDialog", "目隠し（本番では顔を幕で隠し、枠だけ見せる）");
}
inline QString harderBlindHeading() { return QCoreApplication::translate("PartySetupDialog", "むずかしくする"); }
inline const QString Cancel = QStringLiteral("キャンセル");
// The name check's verdicts (TooFewPlayers, TooManyPlayers, nameTooLong,
// sameName) come with the rules, in rules/partynametexts.h.
inline QString sampleFaceName(int n) { return QStringLiteral("サンプルの顔") + QString::number(n); }
inline const QString CreatedFaceName = QStringLiteral("作った顔");

// During a party.
inline QString turnBanner(const QString &player, int turn, int players)
{
    return QStringLiteral("★ %1さんの番です（%2人目／%3人）").arg(player).arg(turn).arg(players);
}
inline QString scoredBanner(const QString &player, int score)
{
    return QStringLiteral("%1さん　%2点！").arg(player).arg(score);
}
inline QString handOverBanner(const QString &player, int score, const QString &next)
{
    return QStringLiteral("%1さん　%2点　▶　次は %3さんの番です").arg(player).arg(score).arg(next);
}
inline QString handOverText(const QString &next)
{
    return lines(QCoreApplication::translate("PartyPlay", "次は %1さんの番です。").arg(next),
                 QCoreApplication::translate("PartyPlay", "「次の人へ」ボタンを押して、%1さんに交代して下さい。").arg(next));
}
// What the again button reads through a party: the hand-over, and after
// the last player the results.
inline QString nextPlayerCaption() { return QCoreApplication::translate("PartyPlay", "次の人へ"); }
inline QString resultsCaption() { return QCoreApplication::translate("PartyPlay", "結果発表"); }
inline QString lastPlayerText()
{
    return lines(QCoreApplication::translate("PartyPlay", "みんなの番が終わりました。"),
                 QCoreApplication::translate("PartyPlay", "「結果発表」ボタンを押すと順位が出ます。"));
}
inline QString lastPlayerBanner(const QString &player, int score)
{
    return QCoreApplication::translate("PartyPlay", "%1さん　%2点　▶　結果発表へ").arg(player).arg(score);
}
// The hand-over screen between two players.
inline QString nextTurnHeading(const QString &next)
{
    return QCoreApplication::translate("PartyHandOver", "次は %1 さんの番です").arg(next);
}
inline QString handOverHint()
{
    return QCoreApplication::translate("PartyHandOver", "マウスとキーボードを渡して、準備ができたら押して下さい。");
}
inline QString handOverStart() { return QCoreApplication::translate("PartyHandOver", "はじめる"); }
inline const QString EndPartyQuestion = lines(QStringLiteral("パーティを終えますか？"),
                                              QStringLiteral("今夜の順位は残りません。"));

// The ranking.
inline const QString RankingTitle = QStringLiteral("結果発表");
inline QString rankingHeading(const QString &face) { return face + QStringLiteral(" の結果"); }
inline QString place(int n) { return QString::number(n) + QStringLiteral("位"); }
inline const QString AllTimeBest = QStringLiteral("この顔の歴代ベスト");
inline const QString Tonight = QStringLiteral("今夜");
inline const QString NoBestYet = QStringLiteral("まだ記録がありません。");
inline const QString OpenCardTip = QStringLiteral("クリックすると採点の内訳を開きます");
inline QString clickToEnlarge() { return QCoreApplication::translate("RankingWindow", "クリックで拡大"); }
inline QString saveGroupCard() { return QCoreApplication::translate("RankingWindow", "みんなのカードを保存…"); }
inline QString copyGroupCard() { return QCoreApplication::translate("RankingWindow", "みんなのカードをコピー"); }
inline QString groupCardTitle() { return QCoreApplication::translate("GroupCard", "みんなのカード"); }
inline QString groupCardFileStem() { return QCoreApplication::translate("GroupCard", "みんなのカード"); }
// The game's own name, on the group card.
inline const QString GameName = QStringLiteral("voduz");
inline QString resultsSetAside(const QString &path)
{
    return lines(QStringLiteral("記録ファイルが壊れていたので、次の名前で残し、記録を新しく始めます。"), path);
}
inline QString resultsUnreadable(const QString &path, const QString &reason)
{
    return lines(QStringLiteral("記録ファイルを読めないので、今夜の記録は保存しません。"), path, reason);
}
inline QString resultsNotSaved(const QString &path, const QString &reason)
{
    return lines(QStringLiteral("記録を保存できませんでした。"), path, reason);
}

}
