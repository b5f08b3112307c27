#pragma once

#include "platform/translatedtext.h"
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

// A player's name inside a sentence, isolated from it: a name written right
// to left (or carrying a direction mark) keeps to itself and never turns
// the rest of the line around, nor the number after it.
inline QString isolated(const QString &name)
{
    return QChar(0x2068) + name + QChar(0x2069);
}

// The game menu.
inline TranslatedText MenuCard { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "採点の内訳…") };
inline TranslatedText MenuParty { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "パーティ…") };
inline TranslatedText MenuEndParty { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "パーティを終える") };

// The reveal card.
inline TranslatedText CardTitle { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "採点の内訳") };
inline const auto &PartNames = Parts::Names;
inline TranslatedText ErrorHeading { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "ずれ") };
inline TranslatedText Total { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "合計") };
inline TranslatedText Score { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "得点") };
inline QString pixels(int n) { return QString::number(n) + QStringLiteral(" px"); }
inline QString points(int n) { return QCoreApplication::translate("PartyTexts", "%1 点").arg(n); }
inline TranslatedText OverLimit { [] { return QCoreApplication::translate("PartyTexts", "%1 px を超えるずれは %1 px として数えます。").arg(Rules::MaxCountedError); } };
inline TranslatedText Legend { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "点線：正しい位置　矢印：置いた位置") };
inline QString playerOnCard(const QString &player) { return QCoreApplication::translate("PartyTexts", "%1さん").arg(isolated(player)); }

inline TranslatedText Save { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "保存…") };
inline TranslatedText Copy { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "コピー") };
inline TranslatedText Close { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "閉じる") };
inline QString saved(const QString &path) { return QCoreApplication::translate("PartyTexts", "保存しました：%1").arg(path); }
inline TranslatedText Copied { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "クリップボードにコピーしました。") };
inline TranslatedText SaveFailed { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "画像を保存できませんでした。") };
inline TranslatedText PngFilter { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "PNG 画像 (*.png)") };
inline TranslatedText CardFileStem { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "採点の内訳") };

// Setting up a party.
inline TranslatedText SetupTitle { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "パーティ") };
inline TranslatedText SetupPrompt { [] { return QCoreApplication::translate("PartyTexts", "遊ぶ人の名前を、遊ぶ順に入れて下さい（%1～%2人）。")
                                        .arg(PartyRules::MinPlayers)
                                        .arg(PartyRules::MaxPlayers); } };
inline QString playerLabel(int n) { return QCoreApplication::translate("PartyTexts", "%1人目").arg(n); }
inline TranslatedText FaceLabel { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "顔") };
inline TranslatedText Begin { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "はじめる") };
inline TranslatedText AlbumButton { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "顔アルバム…") };
inline QString shuffledTrayOption()
{
    return QCoreApplication::translate("PartySetupDialog", "部品の置き場所を一人ずつばらばらにする");
}
inline QString curtainOption()
{
    return QCoreApplication::translate("PartySetupDialog", "目隠し（本番では顔を幕で隠し、枠だけ見せる）");
}
inline QString harderBlindHeading() { return QCoreApplication::translate("PartySetupDialog", "むずかしくする"); }
inline TranslatedText Cancel { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "キャンセル") };
inline TranslatedText Help { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "ヘルプ") };
// The help's topic on parties: setting one up, turns and the results.
inline constexpr int HelpTopic = 4;
// The name check's verdicts (TooFewPlayers, TooManyPlayers, nameTooLong,
// sameName) come with the rules, in rules/partynametexts.h.
inline QString sampleFaceName(int n) { return QCoreApplication::translate("PartyTexts", "サンプルの顔%1").arg(n); }
inline TranslatedText CreatedFaceName { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "作った顔") };

// During a party. A name is put in with the numbers at once, so that a
// name such as "%2" stays as typed.
inline QString turnBanner(const QString &player, int turn, int players)
{
    return QCoreApplication::translate("PartyTexts", "★ %1さんの番です（%2人目／%3人）").arg(isolated(player), QString::number(turn), QString::number(players));
}
inline QString scoredBanner(const QString &player, int score)
{
    return QCoreApplication::translate("PartyTexts", "%1さん　%2点！").arg(isolated(player), QString::number(score));
}
inline QString handOverBanner(const QString &player, int score, const QString &next)
{
    return QCoreApplication::translate("PartyTexts", "%1さん　%2点　▶　次は %3さんの番です").arg(isolated(player), QString::number(score), isolated(next));
}
inline QString handOverText(const QString &next)
{
    return lines(QCoreApplication::translate("PartyPlay", "次は %1さんの番です。").arg(isolated(next)),
                 QCoreApplication::translate("PartyPlay", "「次の人へ」ボタンを押して、%1さんに交代して下さい。").arg(isolated(next)));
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
    return QCoreApplication::translate("PartyPlay", "%1さん　%2点　▶　結果発表へ").arg(isolated(player), QString::number(score));
}
// The hand-over screen between two players.
inline QString nextTurnHeading(const QString &next)
{
    return QCoreApplication::translate("PartyHandOver", "次は %1 さんの番です").arg(isolated(next));
}
inline QString handOverHint()
{
    return QCoreApplication::translate("PartyHandOver", "マウスとキーボードを渡して、準備ができたら押して下さい。");
}
inline QString handOverStart() { return QCoreApplication::translate("PartyHandOver", "はじめる"); }
// Under the face in the spotlight, once its whole score is on show.
inline QString spotlightHint()
{
    return QCoreApplication::translate("FaceSpotlight", "クリックするか、スペースキーを押すと進みます");
}
inline TranslatedText EndPartyQuestion { [] { return lines(QCoreApplication::translate("PartyTexts", "パーティを終えますか？"),
                                              QCoreApplication::translate("PartyTexts", "今夜の順位は残りません。")); } };

// The ranking.
inline TranslatedText RankingTitle { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "結果発表") };
inline QString rankingHeading(const QString &face) { return QCoreApplication::translate("PartyTexts", "%1 の結果").arg(face); }
inline QString place(int n) { return QCoreApplication::translate("PartyTexts", "%1位").arg(n); }
inline TranslatedText AllTimeBest { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "この顔の歴代ベスト") };
inline TranslatedText Tonight { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "今夜") };
inline TranslatedText NoBestYet { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "まだ記録がありません。") };
inline TranslatedText OpenCardTip { "PartyTexts", QT_TRANSLATE_NOOP("PartyTexts", "クリックすると採点の内訳を開きます") };
inline QString clickToEnlarge() { return QCoreApplication::translate("RankingWindow", "クリックで拡大"); }
inline QString saveGroupCard() { return QCoreApplication::translate("RankingWindow", "みんなのカードを保存…"); }
inline QString copyGroupCard() { return QCoreApplication::translate("RankingWindow", "みんなのカードをコピー"); }
inline QString groupCardTitle() { return QCoreApplication::translate("GroupCard", "みんなのカード"); }
inline QString groupCardFileStem() { return QCoreApplication::translate("GroupCard", "みんなのカード"); }
// The game's own name, on the group card.
inline const QString GameName = QStringLiteral("voduz");
inline QString resultsSetAside(const QString &path)
{
    return lines(QCoreApplication::translate("PartyTexts", "記録ファイルが壊れていたので、次の名前で残し、記録を新しく始めます。"), path);
}
// The system's reason goes to standard error; the players read which file.
inline QString resultsUnreadable(const QString &path)
{
    return lines(QCoreApplication::translate("PartyTexts", "記録ファイルを読めないので、今夜の記録は保存しません。"), path);
}
inline QString resultsNotSaved(const QString &path, const QString &reason)
{
    return lines(QCoreApplication::translate("PartyTexts", "記録を保存できませんでした。"), path, reason);
}

}
