#include "party/rankingwindow.h"

#include "forms/fonts.h"
#include "party/partytexts.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace PartyTexts;

namespace {

constexpr int ThumbnailWidth = 150;

QLabel *cell(const QString &text, QWidget *parent, const QFont &font, Qt::Alignment align = Qt::AlignLeft)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

}

RankingWindow::RankingWindow(const QString &faceName, const std::vector<Player> &players,
                             const std::vector<Best> &best, QWidget *parent)
    : QDialog(parent)
    , m_players(players)
    , m_best(best)
{
    setObjectName(QStringLiteral("RankingWindow"));
    setWindowTitle(RankingTitle);
    setModal(false);

    auto *heading = cell(rankingHeading(faceName), this, Fonts::gameFont(16, true));

    auto *tonight = new QWidget(this);
    auto *grid = new QGridLayout(tonight);
    const QFont big = Fonts::gameFont(14, true);
    for (size_t i = 0; i < m_players.size(); ++i) {
        const Player &p = m_players[i];
        const int row = int(i);
        grid->addWidget(cell(place(p.place), tonight, big), row, 0);
        grid->addWidget(cell(p.name, tonight, big), row, 1);
        grid->addWidget(cell(points(p.score), tonight, big, Qt::AlignRight), row, 2);
        auto *button = new QToolButton(tonight);
        button->setObjectName(QStringLiteral("card%1").arg(row));
        const QImage thumb = p.card.thumbnail(ThumbnailWidth);
        button->setIcon(QIcon(QPixmap::fromImage(thumb)));
        button->setIconSize(thumb.size());
        button->setToolTip(OpenCardTip);
        button->setAccessibleName(QCoreApplication::translate("RankingWindow", "%1（%2）").arg(CardTitle, p.name));
        button->setEnabled(!p.card.isNull());
        const RevealCard card = p.card;
        connect(button, &QToolButton::clicked, this, [this, card]() { emit cardRequested(card); });
        m_cardButtons.push_back(button);
        grid->addWidget(button, row, 3);
    }

    auto *bestBox = new QGroupBox(AllTimeBest, this);
    auto *bestGrid = new QGridLayout(bestBox);
    const QFont small = Fonts::gameFont(11, false);
    const QFont smallBold = Fonts::gameFont(11, true);
    if (m_best.empty())
        bestGrid->addWidget(cell(NoBestYet, bestBox, small), 0, 0);
    for (size_t i = 0; i < m_best.size(); ++i) {
        const Best &b = m_best[i];
        const QFont &font = b.tonight ? smallBold : small;
        const int row = int(i);
        bestGrid->addWidget(cell(place(b.place), bestBox, font), row, 0);
        bestGrid->addWidget(cell(b.result.player, bestBox, font), row, 1);
        bestGrid->addWidget(cell(points(b.result.score), bestBox, font, Qt::AlignRight), row, 2);
        bestGrid->addWidget(cell(b.result.date.toString(QStringLiteral("yyyy/MM/dd")), bestBox, font), row, 3);
        bestGrid->addWidget(cell(b.tonight ? Tonight : QString(), bestBox, font), row, 4);
    }
    bestGrid->setRowStretch(int(m_best.size()) + 1, 1);

    auto *close = new QPushButton(Close, this);
    close->setObjectName(QStringLiteral("close"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto *columns = new QHBoxLayout;
    columns->addWidget(tonight, 3);
    columns->addWidget(bestBox, 2, Qt::AlignTop);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(columns);
    layout->addLayout(buttons);
}
