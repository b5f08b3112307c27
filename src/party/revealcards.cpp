#include "party/revealcards.h"

#include "forms/formsurface.h"
#include "forms/imagecontrol.h"
#include "forms/picturebox.h"
#include "game/gamestate.h"
#include "game/mainview.h"
#include "game/unveiling.h"
#include "party/facecurtain.h"
#include "party/partyfaces.h"
#include "party/replaytexts.h"
#include "party/replaywindow.h"
#include "party/revealcardwindow.h"
#include "rules/playmodel.h"
#include "state/session.h"

#include <QMainWindow>
#include <QMenu>
#include <QPixmap>

namespace {
// Room around the face and the parts on the card.
constexpr int SceneMargin = 8;

// A control as it paints itself, without what lies under it, at the game's
// own size (a scaled window draws it larger).
QImage shownAtGameSize(FormControl *control)
{
    QImage image(control->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    control->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QSize game = control->gameSize();
    if (image.size() != game && !game.isEmpty())
        image = image.scaled(game, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}
}

RevealCards::RevealCards(GameContext &context, Unveiling &unveiling, QObject *parent)
    : QObject(parent)
    , m(context)
    , m_unveiling(unveiling)
{
}

void RevealCards::wire()
{
    m.view.setCardOffered(false);
    connect(&m.view, &MainView::cardChosen, this, &RevealCards::onCard);
    connect(&m_unveiling, &Unveiling::scored, this, &RevealCards::scored);
    connect(&m_unveiling, &Unveiling::unveiled, this, &RevealCards::unveiled);

    // リプレイ… sits under 採点の内訳…, which it goes with.
    const MainControls &c = m.view.controls();
    m_replayAction = new QAction(ReplayTexts::menuReplay(), c.gameMenu);
    m_replayAction->setObjectName(QStringLiteral("IDMReplay"));
    c.gameMenu->insertAction(c.partyAction, m_replayAction);
    connect(m_replayAction, &QAction::triggered, this, &RevealCards::onReplay);
    connect(&m_unveiling, &Unveiling::uncovered, this, &RevealCards::uncovered);
    connect(&m_unveiling, &Unveiling::replayed, this, &RevealCards::updateReplayAction);
    connect(c.gameMenu, &QMenu::aboutToShow, this, &RevealCards::updateReplayAction);
    updateReplayAction();
}

void RevealCards::uncovered()
{
    const PlayModel &play = m.play;
    if (!play.hasFace() || play.recording().isEmpty()) {
        m_lastReplay.reset();
        return;
    }
    auto replay = std::make_shared<RoundReplay>();
    replay->recording = play.recording();
    replay->face = play.face();
    // The face and the parts as the window draws them, frames and all, so
    // that the replay ends on exactly what everyone saw.
    const bool created = play.face().kind == Targets::Kind::Created;
    replay->face.blank = shownAtGameSize(m.view.playedFace(created));
    const std::array<FormControl *, 4> parts = m.view.playedParts(created);
    for (size_t i = 0; i < 4; ++i)
        replay->face.parts[i] = shownAtGameSize(parts[i]);
    replay->player = m_player;
    replay->faceName = PartyFaces::at(m.session, play.face().slot).name;
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    replay->date = now;
    m_lastReplay = replay;
}

void RevealCards::updateReplayAction()
{
    // Watched once the round is over, not over a round being played.
    if (m_replayAction)
        m_replayAction->setEnabled(m_lastReplay && !m.play.round().underWay());
}

void RevealCards::onReplay()
{
    if (m_lastReplay)
        showReplay(m_lastReplay, m.view.window());
}

ReplayWindow *RevealCards::replayWindow() const
{
    return m_replayWindow;
}

ReplayWindow *RevealCards::showReplay(const std::shared_ptr<const RoundReplay> &replay, QWidget *parent)
{
    if (!replay)
        return nullptr;
    if (m_replayWindow)
        m_replayWindow->close();
    auto *window = new ReplayWindow(m.platform, replay, parent ? parent : m.view.window());
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_replayWindow = window;
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

RevealCard RevealCards::take(const UnveilResult &result) const
{
    const bool created = result.kind == Targets::Kind::Created;
    const FormControl *face = m.view.playedFace(created);
    const std::array<FormControl *, 4> parts = m.view.playedParts(created);

    QRectF area(face->gameLeft(), face->gameTop(), face->gameWidth(), face->gameHeight());
    std::array<QSizeF, 4> sizes {};
    for (size_t i = 0; i < 4; ++i) {
        sizes[i] = QSizeF(parts[i]->gameWidth(), parts[i]->gameHeight());
        area |= QRectF(result.placed[i], sizes[i]);
        area |= QRectF(result.targets[size_t(result.matched[i])], sizes[i]);
    }
    // A target beyond the window (a hand-made catalogue row can put one
    // anywhere) is pointed at from the card's edge instead.
    const QRect region
        = area.toAlignedRect().adjusted(-SceneMargin, -SceneMargin, SceneMargin, SceneMargin) & m.view.scene()->gameRect();
    // The card is the face as everyone sees it after お披露目: a curtain
    // still up (it comes down as the parts are uncovered) is not on it.
    std::vector<QWidget *> covers;
    for (FaceCurtain *curtain : m.view.scene()->findChildren<FaceCurtain *>(Qt::FindDirectChildrenOnly)) {
        if (curtain->isVisible()) {
            curtain->hide();
            covers.push_back(curtain);
        }
    }
    QImage scene = m.view.scene()->grabScene(region).toImage().convertToFormat(QImage::Format_RGB32);
    for (QWidget *cover : covers)
        cover->show();
    // On a high-density screen the grab has more pixels than the game has.
    if (scene.size() != region.size())
        scene = scene.scaled(region.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    RevealCard card(scene, region.topLeft(), sizes, result);
    card.player = m_player;
    card.faceName = PartyFaces::at(m.session, result.selIndex / 2).name;
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    card.date = now;
    // The replay goes with the card, and now knows its score.
    if (m_lastReplay) {
        auto replay = std::make_shared<RoundReplay>(*m_lastReplay);
        replay->result = result;
        replay->date = now;
        card.replay = replay;
    }
    return card;
}

void RevealCards::scored(const UnveilResult &result)
{
    m_last = take(result);
    if (m_last->replay)
        m_lastReplay = m_last->replay;
    m_scoredNow = true;
    m.view.setCardOffered(true);
    emit cardTaken(*m_last);
}

void RevealCards::unveiled()
{
    // An unveiling without a score leaves nothing to explain.
    m.view.setCardOffered(m_scoredNow && m_last.has_value());
    m_scoredNow = false;
    updateReplayAction();
}

RevealCardWindow *RevealCards::window() const
{
    return m_window;
}

void RevealCards::onCard()
{
    if (m_last)
        showCard(*m_last, m.view.window());
}

RevealCardWindow *RevealCards::showCard(const RevealCard &card, QWidget *parent)
{
    if (m_window)
        m_window->close();
    auto *window = new RevealCardWindow(m.platform, card, parent ? parent : m.view.window());
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &RevealCardWindow::replayRequested, this,
            [this, window](const std::shared_ptr<const RoundReplay> &replay) { showReplay(replay, window); });
    m_window = window;
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
