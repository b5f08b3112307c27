#pragma once

#include "party/facespotlight.h"
#include "party/party.h"
#include "party/partyfaces.h"
#include "party/partysettings.h"
#include "party/rankingwindow.h"
#include "party/revealcard.h"
#include "game/unveiling.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

struct GameContext;
struct UnveilResult;
class FaceCurtain;
class HandOverScreen;
class PartyBanner;
class RankingWindow;
class RevealCards;
class RoundPlay;
class Unveiling;
class QWidget;

// Party play on the main window: 2 to 8 players take one round each on one
// face, the banner saying whose turn it is. Each flight sets off from where
// the first did, so a score is its player's alone. Between two players the
// again button reads 次の人へ and a hand-over screen waits for the next
// player's click; after the last, 結果発表 brings the ranking, with the
// face's best results kept in the results file. Without a party the game
// is the ordinary one, untouched.
class PartyPlay : public QObject
{
    Q_OBJECT
public:
    PartyPlay(GameContext &context, RoundPlay &round, Unveiling &unveiling,
              RevealCards &cards, QObject *parent = nullptr);

    void wire();
    // パーティ…: the set-up dialog, or, during a party, the question whether
    // to end it.
    void onParty();

    // A party can begin on the selection screen only.
    bool canStart() const;
    // Starts a party of these players on the face in `slot` with its first
    // round; false (and nothing changes) when it cannot.
    bool start(const QStringList &names, int slot, const PartyOptions &options = {});
    // Ends the party at once; the game goes on as an ordinary game.
    void end();

    const std::optional<Party> &party() const { return m_party; }
    const PartyOptions &options() const { return m_options; }
    PartyBanner *banner() const { return m_banner; }
    // The screen between two players, while it is up.
    HandOverScreen *handOverScreen() const;
    // The 目隠し curtain, while it covers the face.
    FaceCurtain *curtain() const;
    RankingWindow *ranking() const;
    // Where the results file lives: beside the catalogue.
    QString resultsFolder() const;
    // The time results are dated with (the clock, unless a test sets one).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // The finished face in the spotlight, while it is up.
    FaceSpotlight *spotlight() const;
    // How long the spotlight counts and holds (shorter in tests).
    void setSpotlightTiming(const FaceSpotlight::Timing &timing);
    // Whether パーティ… can be used now, and what it says: worked out when
    // the game menu opens, or when another way in asks.
    void updateMenu();
    // What the set-up's 顔アルバム… opens: the slot of the face chosen there
    // (already in the run), or -1. Without it the set-up offers no album.
    void setFaceAlbum(std::function<int(QWidget *over)> open) { m_openAlbum = std::move(open); }

signals:
    // Whose turn it is, a score, or the party itself changed.
    void changed();

private:
    void beginTurn();
    // The unveiling scored this turn's round: the player's score.
    void scored(const UnveilResult &result);
    // Before this turn's sleigh sets off: the finished face in the
    // spotlight, the score counting up to a drum roll. True when it holds
    // the sleigh until the spotlight has gone.
    bool showSpotlight(const UnveilResult &result);
    // The banner says this turn's score.
    void announceScore();
    void cardTaken(const RevealCard &card);
    void unveiled();
    void again();
    void handOverStarted();
    void showHandOver();
    void updateCurtain();
    // After the last flight: tonight's results into the results file, and
    // the ranking made ready for 結果発表.
    void keepResults();
    // 結果発表: the party ends and the ranking shows.
    void finish();
    void clear();
    void showBanner(const QString &text);
    void tell(const QString &text);

    GameContext &m;
    RoundPlay &m_round;
    Unveiling &m_unveiling;
    RevealCards &m_cards;
    std::optional<Party> m_party;
    PartyFace m_face;
    std::vector<RevealCard> m_partyCards;
    int m_previousSelIndex = 0;
    bool m_handingOver = false;
    PartyOptions m_options;
    struct Results
    {
        QString faceName;
        QDateTime date;
        std::vector<RankingWindow::Player> players;
        std::vector<RankingWindow::Best> best;
    };
    std::optional<Results> m_results;
    // Where every player's flight sets off: where the first player's did.
    Unveiling::Stage m_stage;
    PartyBanner *m_banner = nullptr;
    HandOverScreen *m_handOver = nullptr;
    FaceCurtain *m_curtain = nullptr;
    FaceSpotlight *m_spotlight = nullptr;
    FaceSpotlight::Timing m_spotlightTiming;
    // This turn was scored and its face waits for the spotlight.
    bool m_spotlightDue = false;
    QPointer<RankingWindow> m_ranking;
    std::function<QDateTime()> m_clock;
    std::function<int(QWidget *)> m_openAlbum;
};
