#include "party/partyplay.h"

#include "forms/buttoncontrol.h"
#include "forms/formsurface.h"
#include "forms/labelcontrol.h"
#include "game/facepictures.h"
#include "game/gamestate.h"
#include "game/roundplay.h"
#include "game/unveiling.h"
#include "party/partybanner.h"
#include "party/partysetupdialog.h"
#include "party/partytexts.h"
#include "party/rankingwindow.h"
#include "party/revealcards.h"
#include "platform/messagebox.h"
#include "platform/platform.h"
#include "state/resultsfile.h"
#include "state/savefailure.h"
#include "state/session.h"

#include <QAction>
#include <QDebug>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <algorithm>

using namespace PartyTexts;

PartyPlay::PartyPlay(GameContext &context, const PartyControls &controls, RoundPlay &round, Unveiling &unveiling,
                     RevealCards &cards, QObject *parent)
    : QObject(parent)
    , m(context)
    , c(controls)
    , m_round(round)
    , m_unveiling(unveiling)
    , m_cards(cards)
{
}

void PartyPlay::wire()
{
    connect(c.IDMParty, &QAction::triggered, this, &PartyPlay::IDMParty_Click);
    connect(c.IDMGame, &QMenu::aboutToShow, this, &PartyPlay::updateMenu);
    connect(&m_cards, &RevealCards::cardTaken, this, &PartyPlay::cardTaken);
    connect(&m_unveiling, &Unveiling::unveiled, this, &PartyPlay::unveiled);
    // The next player's round starts from the selection screen that もう一度
    // has put back.
    connect(&m_unveiling, &Unveiling::replayed, this, &PartyPlay::again);
    updateMenu();
}

bool PartyPlay::canStart() const
{
    const GameState &s = m.state;
    return !m_party && !s.closing && !s.IntroRunning && !s.AwaitingClick
        && m.session.screens.showing(Screen::Selection) && s.round.phase() == Round::Phase::Waiting;
}

void PartyPlay::updateMenu()
{
    QAction *item = c.IDMParty;
    item->setText(m_party ? MenuEndParty : MenuParty);
    item->setEnabled(m_party.has_value() || canStart());
}

void PartyPlay::IDMParty_Click()
{
    if (m_party) {
        if (m.platform.messageBox.show(c.Form1, EndPartyQuestion, MsgButtons::YesNo, MsgIcon::Question)
            == MsgResult::Yes)
            end();
        return;
    }
    if (!canStart())
        return;
    PartySetupDialog dialog(m.platform, PartyFaces::available(m.session), m.session.SelIndex / 2, c.Form1);
    if (dialog.exec() != QDialog::Accepted)
        return;
    start(dialog.names(), dialog.slot());
}

bool PartyPlay::start(const QStringList &names, int slot)
{
    if (!canStart())
        return false;
    const PartyRules::Names checked = PartyRules::checkNames(names);
    if (!checked.ok())
        return false;
    const std::vector<PartyFace> faces = PartyFaces::available(m.session);
    const auto face = std::find_if(faces.begin(), faces.end(), [slot](const PartyFace &f) { return f.slot == slot; });
    if (face == faces.end())
        return false;
    m_face = *face;
    m_previousSelIndex = m.session.SelIndex;
    m_party.emplace(checked.names, slot);
    m_partyCards.assign(size_t(checked.names.size()), RevealCard());
    m_handingOver = false;
    updateMenu();
    beginTurn();
    return m_party.has_value();
}

void PartyPlay::beginTurn()
{
    const Party &party = *m_party;
    m.session.SelIndex = static_cast<int16_t>(Session::previewEntry(party.slot()));
    showBanner(turnBanner(party.currentPlayer(), party.turn() + 1, party.playerCount()));
    m_cards.setPlayer(party.currentPlayer());
    m_round.roundStart();
    // A face whose pictures are gone cannot be played: the player has been
    // told which, and the party stops there.
    if (m.state.round.phase() != Round::Phase::Playing)
        clear();
}

void PartyPlay::cardTaken(const RevealCard &card)
{
    if (!m_party || card.result().selIndex / 2 != m_party->slot() || !m_party->record(card.result().score))
        return;
    m_partyCards[size_t(m_party->turn())] = card;
    showBanner(scoredBanner(m_party->currentPlayer(), card.result().score));
}

void PartyPlay::unveiled()
{
    if (!m_party || !m_party->turnDone() || m_handingOver)
        return;
    if (m_party->finished()) {
        finish();
        return;
    }
    const QString next = m_party->nextPlayer().value_or(QString());
    const int score = m_party->scores()[size_t(m_party->turn())].value_or(0);
    c.Label1->setCaption(handOverText(next));
    showBanner(handOverBanner(m_party->currentPlayer(), score, next));
    m_handingOver = true;
}

void PartyPlay::again()
{
    if (!m_party || !m_handingOver)
        return;
    m_handingOver = false;
    if (m_party->handOver())
        beginTurn();
}

void PartyPlay::end()
{
    clear();
}

void PartyPlay::clear()
{
    m_party.reset();
    m_partyCards.clear();
    if (m_banner)
        m_banner->hide();
    m_cards.setPlayer(QString());
    // Back to the face that was chosen before the party, unless a round is
    // under way: that round goes on as an ordinary one.
    Session &session = m.session;
    if (!m.state.round.underWay() && session.SelIndex != m_previousSelIndex) {
        session.SelIndex = static_cast<int16_t>(m_previousSelIndex);
        if (m.state.round.phase() == Round::Phase::Waiting)
            m.pictures->showPreview(Session::entry(session.run.FacePicPaths, session.SelIndex));
    }
    if (m_handingOver) {
        c.Label1->setCaption(m_unveiling.resultText());
        m_handingOver = false;
    }
    updateMenu();
}

RankingWindow *PartyPlay::ranking() const
{
    return m_ranking;
}

QString PartyPlay::resultsFolder() const
{
    return QFileInfo(m.session.catalogue.filePath()).path();
}

void PartyPlay::finish()
{
    const Party party = *m_party;
    const std::vector<RevealCard> cards = m_partyCards;
    const PartyFace face = m_face;
    clear();

    QDateTime date = m_clock ? m_clock() : QDateTime::currentDateTime();
    date.setTime(QTime(date.time().hour(), date.time().minute(), date.time().second()));
    std::vector<PartyResult> tonight;
    for (int i = 0; i < party.playerCount(); ++i)
        tonight.push_back({ party.players().at(i), party.scores()[size_t(i)].value_or(0), date });

    // The face's best results: tonight's go in, and the file is written
    // only when it was read (or set aside), never over one it could not read.
    const ResultsFile file(resultsFolder());
    ResultsFile::Loaded loaded = file.load();
    if (loaded.status == ResultsFile::Loaded::Status::SetAside) {
        tell(resultsSetAside(loaded.setAsidePath));
    } else if (loaded.status == ResultsFile::Loaded::Status::Unusable) {
        qWarning().noquote() << "Could not read" << file.path() << ":" << loaded.reason;
        tell(resultsUnreadable(file.path()));
    }
    ResultsFile::adoptFormer(loaded.table, face.key, face.formerKey);
    const std::vector<PartyResult> best = ResultsFile::merge(loaded.table[face.key], tonight);
    if (loaded.status != ResultsFile::Loaded::Status::Unusable) {
        loaded.table[face.key] = best;
        QString error;
        WholeFile::Failure failure = WholeFile::Failure::None;
        if (!file.save(loaded.table, &error, &failure)) {
            qWarning().noquote() << "Could not save" << file.path() << ":" << error;
            tell(resultsNotSaved(file.path(), SaveFailure::reason(failure)));
        }
    }

    std::vector<RankingWindow::Player> players;
    for (const PartyRules::Standing &s : party.ranking())
        players.push_back({ s.place, party.players().at(s.player), s.score, cards[size_t(s.player)] });
    std::vector<int16_t> bestScores;
    for (const PartyResult &r : best)
        bestScores.push_back(r.score);
    std::vector<RankingWindow::Best> bestRows;
    for (const PartyRules::Standing &s : PartyRules::rank(bestScores)) {
        const PartyResult &r = best[size_t(s.player)];
        const bool fromTonight = std::find(tonight.begin(), tonight.end(), r) != tonight.end();
        bestRows.push_back({ s.place, r, fromTonight });
    }

    if (m_ranking)
        m_ranking->close();
    auto *window = new RankingWindow(face.name, players, bestRows, c.Form1);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &RankingWindow::cardRequested, this,
            [this, window](const RevealCard &card) { m_cards.showCard(card, window); });
    m_ranking = window;
    window->show();
    window->raise();
}

void PartyPlay::showBanner(const QString &text)
{
    if (!m_banner)
        m_banner = new PartyBanner(c.surface);
    m_banner->setText(text);
    m_banner->show();
    m_banner->raise();
}

void PartyPlay::tell(const QString &text)
{
    m.platform.messageBox.show(c.Form1, text, MsgButtons::Ok, MsgIcon::Error);
}
