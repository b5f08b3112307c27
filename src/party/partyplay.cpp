#include "party/partyplay.h"

#include "forms/formsurface.h"
#include "forms/formcontrol.h"
#include "game/facepictures.h"
#include "game/gamestate.h"
#include "game/gametexts.h"
#include "game/mainview.h"
#include "game/roundplay.h"
#include "game/unveiling.h"
#include "media/mediacommands.h"
#include "party/facecurtain.h"
#include "party/handoverscreen.h"
#include "party/partybanner.h"
#include "party/partysetupdialog.h"
#include "party/partytexts.h"
#include "party/rankingwindow.h"
#include "party/revealcards.h"
#include "platform/messagebox.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "rules/playmodel.h"
#include "state/datafiles.h"
#include "state/resultsfile.h"
#include "state/savefailure.h"
#include "state/session.h"

#include <QDebug>
#include <QFileInfo>
#include <QMainWindow>
#include <QPushButton>
#include <algorithm>
#include <cmath>

using namespace PartyTexts;

namespace {

// Which home spot each part starts from: any order but the game's own.
std::array<int, 4> shuffledHomes(RandomSource &random)
{
    constexpr std::array<int, 4> Tray { 0, 1, 2, 3 };
    std::array<int, 4> order = Tray;
    // A fair draw gives the tray back once in 24: draw again, a few times,
    // then turn it round by one, so that no generator can hold the game.
    for (int tries = 0; tries < 8 && order == Tray; ++tries) {
        for (int i = 3; i > 0; --i) {
            const int j = std::clamp(int(random.next() * float(i + 1)), 0, i);
            std::swap(order[size_t(i)], order[size_t(j)]);
        }
    }
    if (order == Tray)
        order = { 1, 2, 3, 0 };
    return order;
}

}

PartyPlay::PartyPlay(GameContext &context, RoundPlay &round, Unveiling &unveiling, RevealCards &cards,
                     QObject *parent)
    : QObject(parent)
    , m(context)
    , m_round(round)
    , m_unveiling(unveiling)
    , m_cards(cards)
{
}

void PartyPlay::wire()
{
    connect(&m.view, &MainView::partyChosen, this, &PartyPlay::onParty);
    connect(&m.view, &MainView::gameMenuOpening, this, &PartyPlay::updateMenu);
    // The score is the unveiling's; the card only goes with it.
    connect(&m_unveiling, &Unveiling::scored, this, &PartyPlay::scored);
    connect(&m_cards, &RevealCards::cardTaken, this, &PartyPlay::cardTaken);
    connect(&m_unveiling, &Unveiling::unveiled, this, &PartyPlay::unveiled);
    m_unveiling.setPrelude([this](const UnveilResult &result) { return showSpotlight(result); });
    // The hand-over screen, or the ranking after the last player, comes
    // over the selection screen that 次の人へ or 結果発表 has put back.
    connect(&m_unveiling, &Unveiling::replayed, this, &PartyPlay::again);
    // The curtain goes up with blind play and comes down at お披露目.
    connect(&m_round, &RoundPlay::modeShown, this, &PartyPlay::updateCurtain);
    connect(&m_unveiling, &Unveiling::uncovered, this, &PartyPlay::updateCurtain);
    updateMenu();
}

bool PartyPlay::canStart() const
{
    const GameState &s = m.state;
    return !m_party && !s.closing && !s.introRunning && !s.awaitingClick
        && m.session.screens.showing(Screen::Selection) && m.play.round().phase() == Round::Phase::Waiting;
}

void PartyPlay::updateMenu()
{
    m.view.setPartyItem(m_party ? MenuEndParty : MenuParty, m_party.has_value() || canStart());
}

void PartyPlay::onParty()
{
    // Everyone has played and the results are kept: the party ends with them.
    if (m_party && m_results) {
        finish();
        return;
    }
    if (m_party) {
        if (m.platform.messageBox.show(m.view.window(), EndPartyQuestion, MsgButtons::YesNo, MsgIcon::Question)
            == MsgResult::Yes)
            end();
        return;
    }
    if (!canStart())
        return;
    PartySetupDialog dialog(m.platform, PartyFaces::available(m.session), m.session.SelIndex / 2,
                            m.session.dataPath(DataFiles::Help), m.view.window());
    if (m_openAlbum) {
        dialog.offerAlbum();
        connect(&dialog, &PartySetupDialog::albumRequested, &dialog, [this, &dialog]() {
            const int slot = m_openAlbum(&dialog);
            if (slot >= 0)
                dialog.setFaces(PartyFaces::available(m.session), slot);
        });
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    start(dialog.names(), dialog.slot(), dialog.options());
}

bool PartyPlay::start(const QStringList &names, int slot, const PartyOptions &options)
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
    m_options = options;
    m_stage = m_unveiling.stage();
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
    m.view.setAgainCaption(party.nextPlayer() ? nextPlayerCaption() : resultsCaption());
    m_round.setHomeOrder(m_options.shuffledTray ? shuffledHomes(m.platform.random) : std::array<int, 4> { 0, 1, 2, 3 });
    m_round.roundStart();
    // A face whose pictures are gone cannot be played: the player has been
    // told which, and the party stops there.
    if (m.play.round().phase() != Round::Phase::Playing)
        clear();
}

void PartyPlay::scored(const UnveilResult &result)
{
    if (!m_party || result.selIndex / 2 != m_party->slot() || !m_party->record(result.score))
        return;
    // The banner tells the score once the spotlight's count has, not before
    // it under the dimmed scene.
    m_spotlightDue = true;
}

void PartyPlay::announceScore()
{
    if (!m_party || !m_party->turnDone() || m_handingOver)
        return;
    showBanner(scoredBanner(m_party->currentPlayer(), m_party->scores()[size_t(m_party->turn())].value_or(0)));
}

bool PartyPlay::showSpotlight(const UnveilResult &result)
{
    if (!m_spotlightDue)
        return false;
    m_spotlightDue = false;
    // The face as everyone sees it now, and every part that landed on it,
    // even where one hangs over its edge.
    const bool created = result.kind == Targets::Kind::Created;
    const FormControl *face = m.view.playedFace(created);
    const QRectF faceRect(face->gameLeft(), face->gameTop(), face->gameWidth(), face->gameHeight());
    QRectF area = faceRect;
    for (const FormControl *part : m.view.playedParts(created)) {
        const QRectF rect(part->gameLeft(), part->gameTop(), part->gameWidth(), part->gameHeight());
        if (part->isShown() && rect.intersects(faceRect))
            area |= rect;
    }
    FormSurface *scene = m.view.scene();
    const QRect region = area.toAlignedRect() & scene->gameRect();
    if (region.isEmpty()) {
        announceScore();
        return false;
    }
    const QImage picture = scene->grabScene(region).toImage();

    if (!m_spotlight) {
        m_spotlight = new FaceSpotlight(scene, m.platform.ticks);
        connect(m_spotlight, &FaceSpotlight::countEnded, this, &PartyPlay::announceScore);
        connect(m_spotlight, &FaceSpotlight::finished, &m_unveiling, &Unveiling::fly);
    }
    m_spotlight->setTiming(m_spotlightTiming);
    m_spotlight->present(picture, region.size(), result.score);
    m.platform.media.sndPlaySound(m.session.dataPath(DataFiles::DrumRoll), MediaCommands::SndAsync);
    return true;
}

FaceSpotlight *PartyPlay::spotlight() const
{
    return m_spotlight && m_spotlight->phase() != FaceSpotlight::Phase::Off ? m_spotlight : nullptr;
}

void PartyPlay::setSpotlightTiming(const FaceSpotlight::Timing &timing)
{
    m_spotlightTiming = timing;
    if (m_spotlight)
        m_spotlight->setTiming(timing);
}

void PartyPlay::cardTaken(const RevealCard &card)
{
    // The card of this turn's unveiling, whichever of the two hears of it
    // first; a turn handed over takes no more.
    if (!m_party || m_handingOver || card.result().selIndex / 2 != m_party->slot())
        return;
    m_partyCards[size_t(m_party->turn())] = card;
}

void PartyPlay::unveiled()
{
    if (!m_party || !m_party->turnDone() || m_handingOver)
        return;
    const int score = m_party->scores()[size_t(m_party->turn())].value_or(0);
    // The last flight has ended: the results wait for 結果発表, so that
    // nobody's unveiling is covered by the ranking.
    if (m_party->finished()) {
        // Kept at once: a game closed before 結果発表 loses no result.
        keepResults();
        m.view.sayForNow(lastPlayerText());
        showBanner(lastPlayerBanner(m_party->currentPlayer(), score));
    } else {
        const QString next = m_party->nextPlayer().value_or(QString());
        m.view.sayForNow(handOverText(next));
        showBanner(handOverBanner(m_party->currentPlayer(), score, next));
    }
    m_handingOver = true;
}

void PartyPlay::again()
{
    if (!m_party || !m_handingOver)
        return;
    m_handingOver = false;
    if (m_party->finished()) {
        finish();
        return;
    }
    if (!m_party->handOver())
        return;
    // The next flight sets off where the first one did.
    m_unveiling.setStage(m_stage);
    showHandOver();
}

void PartyPlay::showHandOver()
{
    if (!m_handOver) {
        m_handOver = new HandOverScreen(m.view.scene());
        connect(m_handOver, &HandOverScreen::started, this, &PartyPlay::handOverStarted);
    }
    // Nothing under the screen starts a round or opens the editor meanwhile.
    m.view.lockSelection();
    m.session.screens.show(Screen::HandOver);
    showBanner(turnBanner(m_party->currentPlayer(), m_party->turn() + 1, m_party->playerCount()));
    m_handOver->showFor(m_party->currentPlayer());
}

void PartyPlay::handOverStarted()
{
    if (!m_party || !m.session.screens.showing(Screen::HandOver))
        return;
    beginTurn();
}

void PartyPlay::updateCurtain()
{
    const Round &round = m.play.round();
    const bool cover = m_party && m_options.curtain && round.mode() == Round::Mode::Blind
        && (round.phase() == Round::Phase::Playing || round.phase() == Round::Phase::ReadyToUnveil);
    if (!cover) {
        if (m_curtain)
            m_curtain->hide();
        return;
    }
    if (!m_curtain)
        m_curtain = new FaceCurtain(m.view.scene());
    if (!m.play.hasFace())
        return;
    // The face's place in the game's pixels, as the model of play has it.
    const QRectF face = m.play.face().rect;
    m_curtain->cover(QRect(int(std::lround(face.left())), int(std::lround(face.top())), int(std::lround(face.width())),
                           int(std::lround(face.height()))));
}

HandOverScreen *PartyPlay::handOverScreen() const
{
    return m_handOver && m_handOver->isVisible() ? m_handOver : nullptr;
}

FaceCurtain *PartyPlay::curtain() const
{
    return m_curtain && m_curtain->isVisible() ? m_curtain : nullptr;
}

void PartyPlay::end()
{
    clear();
}

void PartyPlay::clear()
{
    m_party.reset();
    m_spotlightDue = false;
    m_results.reset();
    m_partyCards.clear();
    if (m_banner)
        m_banner->hide();
    if (m_curtain)
        m_curtain->hide();
    m_cards.setPlayer(QString());
    m_round.setHomeOrder({ 0, 1, 2, 3 });
    m.view.setAgainCaption(GameTexts::CaptionAgain);
    // Ended at the hand-over: the selection screen under it is the game's.
    if (m.session.screens.showing(Screen::HandOver)) {
        m_handOver->hide();
        m.view.unlockSelection();
        m.session.screens.show(Screen::Selection);
    }
    // Back to the face that was chosen before the party, unless a round is
    // under way: that round goes on as an ordinary one.
    Session &session = m.session;
    if (!m.play.round().underWay() && session.SelIndex != m_previousSelIndex) {
        session.SelIndex = static_cast<int16_t>(m_previousSelIndex);
        if (m.play.round().phase() == Round::Phase::Waiting)
            m.pictures->showPreview(Session::entry(session.run.FacePicPaths, session.SelIndex));
    }
    // Ended while handing over: the status line says the result again.
    if (m_handingOver) {
        m.view.endSayingForNow();
        m_handingOver = false;
    }
    updateMenu();
    emit changed();
}

RankingWindow *PartyPlay::ranking() const
{
    return m_ranking;
}

QString PartyPlay::resultsFolder() const
{
    return QFileInfo(m.session.catalogue.filePath()).path();
}

void PartyPlay::keepResults()
{
    const Party &party = *m_party;
    const std::vector<RevealCard> &cards = m_partyCards;
    const PartyFace &face = m_face;

    QDateTime date = m_clock ? m_clock() : QDateTime::currentDateTime();
    date.setTime(QTime(date.time().hour(), date.time().minute(), date.time().second()));
    std::vector<PartyResult> tonight;
    for (int i = 0; i < party.playerCount(); ++i)
        tonight.push_back({ party.players().at(i), party.scores()[size_t(i)].value_or(0), date });

    // The face's best results: tonight's go in, and the file is written
    // only when it was read (or set aside), never over one it could not read.
    const ResultsFile file(resultsFolder());
    const ResultsFile::Kept kept = file.keep(face.key, face.formerKey, tonight);
    if (kept.loaded.status == ResultsFile::Loaded::Status::SetAside)
        tell(resultsSetAside(kept.loaded.setAsidePath));
    if (!kept.saved) {
        // No error of its own: the file was there but could not be read.
        const bool unreadable = kept.error.isEmpty();
        qWarning().noquote() << "Could not save" << file.path() << ":" << (unreadable ? kept.loaded.reason : kept.error);
        tell(unreadable ? resultsUnreadable(file.path()) : resultsNotSaved(file.path(), SaveFailure::reason(kept.failure)));
    }
    const std::vector<PartyResult> &best = kept.best;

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
    m_results = Results { face.name, date, players, bestRows };
}

void PartyPlay::finish()
{
    const std::optional<Results> results = m_results;
    clear();
    if (!results)
        return;
    if (m_ranking)
        m_ranking->close();
    auto *window = new RankingWindow(m.platform, results->faceName, results->date, results->players,
                                     results->best, m.session.dataPath(DataFiles::Help), m.view.window());
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &RankingWindow::cardRequested, this,
            [this, window](const RevealCard &card) { m_cards.showCard(card, window); });
    connect(window, &RankingWindow::replayRequested, this,
            [this, window](const std::shared_ptr<const RoundReplay> &replay) { m_cards.showReplay(replay, window); });
    m_ranking = window;
    window->show();
    window->raise();
}

void PartyPlay::showBanner(const QString &text)
{
    if (!m_banner)
        m_banner = new PartyBanner(m.view.scene());
    m_banner->setText(text);
    m_banner->show();
    m_banner->raise();
    // The banner says each change of turn and score as it happens.
    emit changed();
}

void PartyPlay::tell(const QString &text)
{
    m.platform.messageBox.show(m.view.window(), text, MsgButtons::Ok, MsgIcon::Error);
}
