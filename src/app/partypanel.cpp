/*
 * Builds two frames in the bars beside the scene, one of buttons and one of standings. layOut is
 * the centre: it runs at construction, when the surface's fit changes and when standings are set,
 * hides or places both frames, and restyles them only when the scale has changed. The buttons
 * mirror their actions through signals, so the state stays in the actions. fillRows rebuilds the
 * score labels from the stored standings and reads m_scale, so layOut stores the new scale before
 * calling it. While there is room for the panel, a timer polls the caller's refresh function.
 */
#include "app/partypanel.h"

#include "app/paneltexts.h"
#include "forms/fonts.h"
#include "forms/formsurface.h"

#include <QAction>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The panel's measures at the game's own size, in the scene's pixels.
constexpr int Margin = 10;
constexpr int Gap = 10;
constexpr int ButtonHeight = 40;
// Room between the panel and the scene, and above and below it.
constexpr int Clearance = 8;
// What the score column takes of a row.
constexpr int ScoreWidth = 48;

const QColor Gold(255, 215, 0);

// The font must come sized in pixels, since Qt reports a pixel size of -1 for one set in points. A
// 12-pixel font at scale 1.5 becomes 18; the floor of 1 keeps setPixelSize from getting zero.
QFont grown(QFont font, double scale)
{
    font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * scale))));
    return font;
}

// Rounds to the nearest whole pixel, halves upwards for positive sizes: 3 at scale 1.5 is 4.5 and
// gives 5.
int px(double pixels, double scale)
{
    return int(std::lround(pixels * scale));
}

// An action's menu text as a button says it: no trailing ellipsis, since
// the button is itself the way in.
QString caption(const QAction *action)
{
    // Only the single character U+2026 is cut; three full stops would stay.
    QString text = action->text();
    if (text.endsWith(QChar(0x2026)))
        text.chop(1);
    return text;
}

}

PartyPanel::PartyPanel(FormSurface *surface, const Commands &commands)
    : QObject(surface)
    , m_surface(surface)
{
    // Beside the scene, in the bars: never over it, so nothing of the game
    // changes under the panel.
    m_commands = new QFrame(surface);
    // The style sheets in layOut select the frames by these names. A QLabel is itself a QFrame, so
    // a plain QFrame rule would put the border around each label too.
    m_commands->setObjectName(QStringLiteral("PanelCommands"));
    m_commandLayout = new QVBoxLayout(m_commands);
    m_partyButton = addButton(commands.party, QStringLiteral("panelParty"));
    m_makeFaceButton = addButton(commands.makeFace, QStringLiteral("panelMakeFace"));
    m_albumButton = addButton(commands.album, QStringLiteral("panelAlbum"));
    m_cardButton = addButton(commands.card, QStringLiteral("panelCard"));
    // The stretch takes the spare height, which keeps the button added after it at the bottom of
    // the frame.
    m_commandLayout->addStretch(1);
    m_leaveFullScreenButton = addButton(commands.fullScreen, QStringLiteral("panelLeaveFullScreen"), PanelTexts::LeaveFullScreen);
    m_leaveFullScreenButton->setVisible(false);

    m_party = new QFrame(surface);
    m_party->setObjectName(QStringLiteral("PanelParty"));
    m_partyLayout = new QVBoxLayout(m_party);
    m_heading = new QLabel(PanelTexts::PartyHeading, m_party);
    m_heading->setAlignment(Qt::AlignHCenter);
    m_turn = new QLabel(m_party);
    m_turn->setObjectName(QStringLiteral("panelTurn"));
    m_turn->setWordWrap(true);
    m_turn->setAlignment(Qt::AlignHCenter);
    m_rowLayout = new QGridLayout;
    m_partyLayout->addWidget(m_heading);
    m_partyLayout->addWidget(m_turn);
    m_partyLayout->addLayout(m_rowLayout);
    m_partyLayout->addStretch(1);

    m_commands->hide();
    m_party->hide();

    // Only made here: layOut starts it when the panel has room and stops it when it has not.
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setInterval(300);
    connect(m_refreshTimer, &QTimer::timeout, this, &PartyPanel::refresh);
    connect(surface, &FormSurface::fitChanged, this, &PartyPanel::layOut);
    m_scale = 0; // styled at the first layout, whatever the scale
    layOut();
}

// Buttons stack in the order of the calls. Each also joins m_buttons, through which layOut
// restyles it at a new scale.
QPushButton *PartyPanel::addButton(QAction *action, const QString &name, const QString &fixedCaption)
{
    auto *button = new QPushButton(m_commands);
    button->setObjectName(name);
    // Clicked from the sofa, not tabbed to: a click leaves the keyboard
    // where the game had it.
    button->setFocusPolicy(Qt::TabFocus);
    m_commandLayout->addWidget(button);
    m_buttons.push_back(button);
    // A command without an action still takes its place in the column, disabled and without text.
    if (!action) {
        button->setEnabled(false);
        return button;
    }
    // Runs once now and again at each change of the action, so text and enabled state follow it.
    // With the button as the connection's context, the lambda is not called after the button is
    // gone.
    const auto follow = [button, action, fixedCaption]() {
        button->setText(fixedCaption.isEmpty() ? caption(action) : fixedCaption);
        button->setEnabled(action->isEnabled());
    };
    follow();
    connect(action, &QAction::changed, button, follow);
    connect(button, &QPushButton::clicked, action, [action]() {
        // A checkable action flips on trigger; the button asks for the
        // same thing the menu item does.
        action->trigger();
    });
    return button;
}

// The new function is called at once, so the buttons need not wait for the next tick. The
// parameter hides the method of the same name, hence this->.
void PartyPanel::setRefresh(std::function<void()> refresh)
{
    m_refresh = std::move(refresh);
    this->refresh();
}

void PartyPanel::refresh()
{
    if (m_refresh)
        m_refresh();
}

void PartyPanel::setFullScreen(bool fullScreen)
{
    m_fullScreen = fullScreen;
    m_leaveFullScreenButton->setVisible(fullScreen);
}

// The rows are filled before layOut because layOut refills them only at a new scale. layOut is
// still needed to show or hide the party frame.
void PartyPanel::setStandings(const std::optional<Standings> &standings)
{
    m_standings = standings;
    fillRows();
    layOut();
}

// Names are read from the accessible name, which holds them whole; the label's text may be cut
// short with an ellipsis.
QStringList PartyPanel::rows() const
{
    QStringList out;
    for (const auto &[name, score] : m_rows)
        out << name->accessibleName() + QLatin1Char(' ') + score->text();
    return out;
}

// Deleting a label also takes it out of the grid, so the new rows can start again at row 0.
void PartyPanel::fillRows()
{
    for (const auto &[name, score] : m_rows) {
        delete name;
        delete score;
    }
    m_rows.clear();
    if (!m_standings) {
        m_turn->clear();
        return;
    }
    const Standings &s = *m_standings;
    // value() gives an empty name for a turn outside the list, where at() would be out of bounds.
    m_turn->setText(PanelTexts::turn(s.players.value(s.turn)));
    // m_scale is 0 until the first layout with room for the panel, so at least 1 is used; layOut
    // fills the rows again at the real scale.
    const QFont font = grown(Fonts::gameFont(12, true), std::max(1.0, m_scale));
    const QFontMetrics metrics(font);
    // At scale 1 a name gets 170 - 20 - 48 = 102 pixels, and at scale 2 it gets 204.
    const int nameRoom = px(Width - 2 * Margin - ScoreWidth, std::max(1.0, m_scale));
    for (int i = 0; i < s.players.size(); ++i) {
        // The scores may be fewer than the players; a missing entry counts as not played yet,
        // which is shown differently from a score of 0.
        const std::optional<int> points = size_t(i) < s.scores.size() ? s.scores[size_t(i)] : std::nullopt;
        auto *name = new QLabel(metrics.elidedText(s.players.at(i), Qt::ElideRight, nameRoom), m_party);
        name->setAccessibleName(s.players.at(i));
        auto *score = new QLabel(points ? PanelTexts::score(*points) : QString(PanelTexts::NoScore), m_party);
        score->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const QColor colour = i == s.turn ? Gold : QColor(Qt::white);
        for (QLabel *label : { name, score }) {
            label->setFont(font);
            label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
        }
        m_rowLayout->addWidget(name, i, 0);
        m_rowLayout->addWidget(score, i, 1);
        m_rows.emplace_back(name, score);
    }
}

void PartyPanel::layOut()
{
    const SceneFit &fit = m_surface->fit();
    // The bar's width in scene pixels: an offset of 320 at scale 2 is 160. Without a positive
    // scale it counts as 0, which hides the panel.
    const double side = fit.scale > 0 ? fit.offset.x() / fit.scale : 0;
    if (side < LeastRoom) {
        m_commands->hide();
        m_party->hide();
        m_refreshTimer->stop();
        return;
    }
    const double scale = fit.scale;
    if (scale != m_scale) {
        m_scale = scale;
        // Drawn at the scene's scale: real widgets take their fonts and
        // measures at that scale, and stay sharp.
        const int border = std::max(1, px(3, scale));
        const int radius = px(12, scale);
        // The three arguments are replaced in one pass, so the first puts a literal %1 back for
        // the frame's name to fill below.
        const QString frame = QStringLiteral("QFrame#%1 { background: rgb(0, 96, 48); border: %2px solid rgb(255, 215, 0);"
                                             " border-radius: %3px; }")
                                  .arg(QStringLiteral("%1"), QString::number(border), QString::number(radius));
        m_commands->setStyleSheet(frame.arg(m_commands->objectName()));
        m_party->setStyleSheet(frame.arg(m_party->objectName()));
        const QString buttons = QStringLiteral("QPushButton { background: rgb(255, 255, 0); color: black; border: %1px solid rgb(178, 20, 34);"
                                               " border-radius: %2px; padding: %3px; }"
                                               " QPushButton:disabled { background: rgb(170, 170, 120); color: rgb(90, 90, 90); }"
                                               " QPushButton:pressed { background: rgb(255, 215, 0); }")
                                    .arg(std::max(1, px(2, scale)))
                                    .arg(px(6, scale))
                                    .arg(px(4, scale));
        const QFont buttonFont = grown(Fonts::gameFont(12, true), scale);
        for (QPushButton *button : m_buttons) {
            button->setStyleSheet(buttons);
            button->setFont(buttonFont);
            button->setMinimumHeight(px(ButtonHeight, scale));
        }
        for (QVBoxLayout *layout : { m_commandLayout, m_partyLayout }) {
            layout->setContentsMargins(px(Margin, scale), px(Margin, scale), px(Margin, scale), px(Margin, scale));
            layout->setSpacing(px(Gap, scale));
        }
        m_rowLayout->setHorizontalSpacing(px(6, scale));
        m_rowLayout->setVerticalSpacing(px(4, scale));
        m_heading->setFont(grown(Fonts::gameFont(14, true), scale));
        m_heading->setStyleSheet(QStringLiteral("color: rgb(255, 215, 0); background: transparent;"));
        m_turn->setFont(grown(Fonts::gameFont(12, true), scale));
        m_turn->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        // Row labels carry their own font and shortened text, so they must be made anew for the
        // scale just stored.
        fillRows();
    }
    // With a bar of 160 the width is 160 - 16 = 144; from 186 upwards it stays at 170.
    const double width = std::min<double>(Width, side - 2 * Clearance);
    const QSize scene = m_surface->gameSize();
    const double height = scene.height() - 2 * Clearance;
    // Centred in the left bar, which runs from -side to 0 in scene coordinates: side 160 and width
    // 144 give -152 to -8. The party frame mirrors this past the scene's right edge.
    m_commands->setGeometry(fit.windowRect(QRectF(-(side + width) / 2, Clearance, width, height)));
    m_party->setGeometry(fit.windowRect(QRectF(scene.width() + (side - width) / 2, Clearance, width, height)));
    m_commands->show();
    m_commands->raise();
    m_party->setVisible(m_standings.has_value());
    m_party->raise();
    refresh();
    m_refreshTimer->start();
}
