/*
 * Lays out the results of a finished party: a scrolling grid of tonight's players on the left, the
 * face's best results on the right, and the group card to save or copy below. The constructor does
 * nearly all the work from copies of what it is given. A click on a player's card or replay button
 * only emits a signal carrying that card or replay, and whoever is connected opens it. Saving and
 * copying use one picture rendered at the start, and report in the status line.
 */
#include "party/rankingwindow.h"

#include "forms/fonts.h"
#include "party/cardfiles.h"
#include "party/partytexts.h"
#include "party/replaytexts.h"
#include "platform/commondialog.h"
#include "platform/messagebox.h"
#include "platform/platform.h"
#include "platform/readingscale.h"
#include "platform/savefilechooser.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

using namespace PartyTexts;

namespace {

// Wide enough that the card's score reads without opening it.
constexpr int ThumbnailWidth = 300;
// Two players abreast where the screen has room for them beside the best
// results, else one; more rows scroll.
constexpr int RoomForTwoColumns = 1150;

// One text of the ranking in its own font. Callers choose the horizontal alignment only; the text
// is centred vertically in any case, so that cells of one row line up.
QLabel *cell(const QString &text, QWidget *parent, const QFont &font, Qt::Alignment align = Qt::AlignLeft)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

// Reduces the players to what the group card draws, keeping their order. Places are passed on as
// given, not worked out again from the scores.
std::vector<GroupCard::Player> groupPlayers(const std::vector<RankingWindow::Player> &players)
{
    std::vector<GroupCard::Player> out;
    for (const RankingWindow::Player &p : players)
        out.push_back({ p.place, p.name, p.score, p.card });
    return out;
}

}

// The group card is rendered here from the parameters, not from the members, so it does not depend
// on the order the members are declared in. The sizes of the scrolling part are set at the very
// end, after the scale.
RankingWindow::RankingWindow(Platform &platform, const QString &faceName, const QDateTime &date,
                             const std::vector<Player> &players, const std::vector<Best> &best,
                             const QString &helpFile, QWidget *parent)
    : QDialog(parent)
    , m_platform(platform)
    , m_faceName(faceName)
    , m_date(date)
    , m_players(players)
    , m_best(best)
    , m_groupCard(GroupCard(faceName, date, groupPlayers(players)).render())
    , m_helpFile(helpFile)
{
    setObjectName(QStringLiteral("RankingWindow"));
    setWindowTitle(RankingTitle);
    // The windows behind stay usable while the ranking is up.
    setModal(false);

    auto *heading = cell(rankingHeading(faceName), this, Fonts::gameFont(16, true));

    // As large as the game behind it, the cards too: the ranking is read
    // out across the room.
    const double scale = ReadingScale::of(parent);
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Without a screen to ask, a plain 1024 by 768 is assumed, so the sums below still have
    // something to work with.
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The room needed grows with the scale: a screen 1920 wide gets two columns at scale 1, but
    // one at scale 2, where 2300 would be needed.
    const int tileColumns = room.width() >= RoomForTwoColumns * scale ? 2 : 1;
    const int thumbnailWidth = int(std::lround(ThumbnailWidth * scale));

    // Tonight's players: place, name and score over the picture of the card.
    auto *tonight = new QWidget;
    auto *grid = new QGridLayout(tonight);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(12);
    const QFont big = Fonts::gameFont(14, true);
    for (size_t i = 0; i < m_players.size(); ++i) {
        const Player &p = m_players[i];
        // The player's index, not a grid row: it numbers the object names, and the grid cell is
        // derived from it below.
        const int row = int(i);
        auto *tile = new QWidget(tonight);
        auto *tileLayout = new QVBoxLayout(tile);
        tileLayout->setContentsMargins(0, 0, 0, 0);
        auto *line = new QHBoxLayout;
        line->addWidget(cell(place(p.place), tile, big));
        // The name takes the spare width, which pushes the score to the tile's right edge.
        line->addWidget(cell(p.name, tile, big), 1);
        line->addWidget(cell(points(p.score), tile, big, Qt::AlignRight));
        tileLayout->addLayout(line);
        auto *button = new QToolButton(tile);
        button->setObjectName(QStringLiteral("card%1").arg(row));
        const QImage thumb = p.card.thumbnail(thumbnailWidth);
        button->setIcon(QIcon(QPixmap::fromImage(thumb)));
        // The picture's own size, so that the icon is shown whole whatever height the card's shape
        // gives it.
        button->setIconSize(thumb.size());
        // Said on the button itself, not only in a tip that a party never sees.
        button->setText(clickToEnlarge());
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setCursor(Qt::PointingHandCursor);
        button->setToolTip(OpenCardTip);
        // The buttons all show the same text, so the name tells them apart for a screen reader.
        // Both values go in with one arg() call, so that a name such as "%2" stays as typed.
        button->setAccessibleName(QCoreApplication::translate("RankingWindow", "%1（%2）").arg(CardTitle, isolated(p.name)));
        // A player without a card keeps the tile with place, name and score, but has nothing to
        // open.
        button->setEnabled(!p.card.isNull());
        // The handler holds its own copy, since p is only a reference to the loop's current
        // player.
        const RevealCard card = p.card;
        connect(button, &QToolButton::clicked, this, [this, card]() { emit cardRequested(card); });
        m_cardButtons.push_back(button);
        tileLayout->addWidget(button, 0, Qt::AlignLeft);
        auto *replay = new QPushButton(ReplayTexts::replayButton(), tile);
        replay->setObjectName(QStringLiteral("replay%1").arg(row));
        replay->setAccessibleName(QCoreApplication::translate("RankingWindow", "%1（%2）").arg(ReplayTexts::replayButton(), isolated(p.name)));
        replay->setEnabled(p.card.replay != nullptr);
        // Sharing ownership keeps the replay alive for as long as the button can ask for it.
        const std::shared_ptr<const RoundReplay> kept = p.card.replay;
        connect(replay, &QPushButton::clicked, this, [this, kept]() { emit replayRequested(kept); });
        m_replayButtons.push_back(replay);
        tileLayout->addWidget(replay, 0, Qt::AlignLeft);
        // Filled row by row: with two columns, index 3 goes to row 1, column 1.
        grid->addWidget(tile, row / tileColumns, row % tileColumns, Qt::AlignTop);
    }
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("tonight"));
    // The scroll area takes ownership of the widget, which was made without a parent.
    scroll->setWidget(tonight);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // With no way to scroll sideways, the minimum width set at the end has to hold the tiles in
    // full.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *bestBox = new QGroupBox(AllTimeBest, this);
    auto *bestGrid = new QGridLayout(bestBox);
    const QFont small = Fonts::gameFont(11, false);
    const QFont smallBold = Fonts::gameFont(11, true);
    if (m_best.empty())
        bestGrid->addWidget(cell(NoBestYet, bestBox, small), 0, 0);
    for (size_t i = 0; i < m_best.size(); ++i) {
        const Best &b = m_best[i];
        // Tonight's results stand out in bold among the earlier ones.
        const QFont &font = b.tonight ? smallBold : small;
        const int row = int(i);
        bestGrid->addWidget(cell(place(b.place), bestBox, font), row, 0);
        bestGrid->addWidget(cell(b.result.player, bestBox, font), row, 1);
        bestGrid->addWidget(cell(points(b.result.score), bestBox, font, Qt::AlignRight), row, 2);
        // Tonight's results say so; earlier nights' say when.
        auto *when = cell(b.tonight ? Tonight : b.result.date.toString(QStringLiteral("yyyy/MM/dd")), bestBox, font);
        m_bestWhen.push_back(when);
        bestGrid->addWidget(when, row, 3);
    }
    // An empty row below the results takes the spare height, so that they stay together at the
    // top. With no results that is row 1, under the message.
    bestGrid->setRowStretch(int(m_best.size()) + 1, 1);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);

    m_save = new QPushButton(PartyTexts::saveGroupCard(), this);
    m_save->setObjectName(QStringLiteral("saveGroup"));
    m_copy = new QPushButton(PartyTexts::copyGroupCard(), this);
    m_copy->setObjectName(QStringLiteral("copyGroup"));
    connect(m_save, &QPushButton::clicked, this, &RankingWindow::saveGroupCard);
    connect(m_copy, &QPushButton::clicked, this, &RankingWindow::copyGroupCard);

    auto *close = new QPushButton(Close, this);
    close->setObjectName(QStringLiteral("close"));
    // Enter closes the ranking.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    m_help = new QPushButton(PartyTexts::Help, this);
    m_help->setObjectName(QStringLiteral("help"));
    connect(m_help, &QPushButton::clicked, this,
            [this]() { m_platform.help.showTopic(this, m_helpFile, HelpTopic); });

    auto *columns = new QHBoxLayout;
    columns->addWidget(scroll, 3);
    columns->addWidget(bestBox, 2, Qt::AlignTop);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(m_copy);
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(m_help);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(columns);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    ReadingScale::apply(this, scale);

    // As big as the players need, short of the screen: the rest scrolls.
    // Measured once the texts have their size.
    const QSize wanted = tonight->sizeHint();
    // Leaves 200 scaled pixels for the heading, status and buttons, but never goes below 240. At
    // scale 1 a room 1080 high allows 880, so tiles wanting 1500 scroll and tiles wanting 400 get
    // 400; a room 400 high still gives 240.
    const int tallest = std::max(int(240 * scale), room.height() - int(200 * scale));
    // The scroll bar's width is added so that it does not cover the tiles when it appears.
    scroll->setMinimumWidth(wanted.width() + scroll->verticalScrollBar()->sizeHint().width());
    scroll->setMinimumHeight(std::min(wanted.height(), tallest));
}

// Rows count from 0 in the order of the best results; at() throws for a row that is not there.
QString RankingWindow::bestWhen(int row) const
{
    return m_bestWhen.at(size_t(row))->text();
}

QString RankingWindow::status() const
{
    // The text as setStatus received it; the label's own text may have been broken into lines.
    return m_status->accessibleName();
}

void RankingWindow::setStatus(const QString &text)
{
    // A long folder breaks between phrases, never inside a word.
    m_status->setText(TextLines::laidOut(text));
    m_status->setAccessibleName(text);
}

// The suggested file name comes from the face and the party's date. A failure clears the line, so
// that an earlier success message does not stand beside it; any other outcome leaves the line as
// it was.
void RankingWindow::saveGroupCard()
{
    const CardFiles::SaveChosen result = CardFiles::saveChosen(
        m_platform, this, m_groupCard, CardFiles::suggestedGroupPath(m_faceName, m_date));
    if (result.outcome == CardFiles::SaveChosen::Outcome::Saved)
        setStatus(saved(result.savedAs));
    else if (result.outcome == CardFiles::SaveChosen::Outcome::Failed)
        setStatus(QString());
}

void RankingWindow::copyGroupCard()
{
    // Without a clipboard nothing happens, and the status does not claim a copy.
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->setImage(m_groupCard);
        setStatus(Copied);
    }
}
