#include "party/revealcards.h"

#include "forms/formsurface.h"
#include "forms/imagecontrol.h"
#include "forms/picturebox.h"
#include "game/gamestate.h"
#include "game/mainview.h"
#include "game/unveiling.h"
#include "party/facecurtain.h"
#include "party/partyfaces.h"
#include "party/revealcardwindow.h"
#include "state/session.h"

#include <QMainWindow>
#include <QPixmap>

namespace {
// Room around the face and the parts on the card.
constexpr int SceneMargin = 8;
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
    return card;
}

void RevealCards::scored(const UnveilResult &result)
{
    m_last = take(result);
    m_scoredNow = true;
    m.view.setCardOffered(true);
    emit cardTaken(*m_last);
}

void RevealCards::unveiled()
{
    // An unveiling without a score leaves nothing to explain.
    m.view.setCardOffered(m_scoredNow && m_last.has_value());
    m_scoredNow = false;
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
    m_window = window;
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
