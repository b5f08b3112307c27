/*
 * Lays out and paints one picture with every player's face, place, name and score. size() and
 * tileRect() both build on columns() and the same measures, so the image has room for each tile
 * that render() fills. Players appear in the order given; nothing is sorted here, and the place
 * shown is the one each player carries. A change to a measure or to the column rule moves the
 * whole layout.
 */
#include "party/groupcard.h"

#include "forms/fonts.h"
#include "party/cardcolours.h"
#include "party/partytexts.h"

#include <QPainter>
#include <algorithm>

using namespace CardColours;
using namespace PartyTexts;

namespace {

constexpr int Margin = 16;
constexpr int HeaderHeight = 56;
constexpr int FaceSize = 180;   // each face is fitted into a square this big
constexpr int CaptionHeight = 52;
constexpr int Gap = 14;
constexpr int FooterHeight = 24;

}

GroupCard::GroupCard(const QString &faceName, const QDateTime &date, const std::vector<Player> &players)
    : m_faceName(faceName)
    , m_date(date)
    , m_players(players)
{
}

int GroupCard::columns() const
{
    // Four abreast at most, so that eight players make two even rows.
    const int n = std::max(1, int(m_players.size()));
    // Rounds up, so an odd player goes to the upper row: five make rows of three and two. An empty
    // list counts as one, which keeps tileRect() and size() from dividing by zero.
    return n <= 4 ? n : (n + 1) / 2;
}

// The caption is part of the row step but not of the returned square. With five players, index 4
// is column 1, row 1: x is 16 + 194 = 210 and y is 72 + 246 = 318.
QRect GroupCard::tileRect(int i) const
{
    const int column = i % columns();
    const int row = i / columns();
    return QRect(Margin + column * (FaceSize + Gap), HeaderHeight + Margin + row * (FaceSize + CaptionHeight + Gap),
                 FaceSize, FaceSize);
}

QSize GroupCard::size() const
{
    const int n = std::max(1, int(m_players.size()));
    // Division rounded up: five players in three columns give (5 + 2) / 3 = 2 rows.
    const int rows = (n + columns() - 1) / columns();
    const int width = 2 * Margin + columns() * FaceSize + (columns() - 1) * Gap;
    const int height = HeaderHeight + Margin + rows * (FaceSize + CaptionHeight) + (rows - 1) * Gap + FooterHeight
        + Margin;
    // Wide enough for the heading however few players there are.
    return QSize(std::max(width, 420), height);
}

QImage GroupCard::render() const
{
    QImage card(size(), QImage::Format_RGB32);
    card.fill(Paper);
    QPainter p(&card);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    p.fillRect(QRect(0, 0, card.width(), HeaderHeight), Band);
    p.fillRect(QRect(0, HeaderHeight - 4, card.width(), 4), Gold);
    p.setPen(Qt::white);
    p.setFont(Fonts::gameFont(18, true));
    p.drawText(QRect(Margin, 0, card.width() - 2 * Margin, HeaderHeight - 4), Qt::AlignLeft | Qt::AlignVCenter,
               GameName);
    p.setPen(QColor(255, 230, 120));
    p.setFont(Fonts::gameFont(12, true));
    p.drawText(QRect(Margin, 0, card.width() - 2 * Margin, HeaderHeight - 4), Qt::AlignRight | Qt::AlignVCenter,
               rankingHeading(m_faceName));

    for (size_t i = 0; i < m_players.size(); ++i) {
        const Player &player = m_players[i];
        const QRect tile = tileRect(int(i));
        p.fillRect(tile, Qt::white);
        const QImage &face = player.card.scene();
        if (!face.isNull()) {
            // Keeps the proportions and centres the rest on white: a 320 by 240 face becomes 180
            // by 135 and starts 22 pixels down.
            const QSize fitted = face.size().scaled(tile.size(), Qt::KeepAspectRatio);
            const QRect where(tile.topLeft() + QPoint((tile.width() - fitted.width()) / 2,
                                                      (tile.height() - fitted.height()) / 2),
                              fitted);
            p.drawImage(where, face);
        }
        // Chosen by place, not by position, so players who share first place all get the gold
        // frame.
        p.setPen(QPen(player.place == 1 ? Gold : Ink, player.place == 1 ? 3 : 1));
        p.setBrush(Qt::NoBrush);
        // drawRect() puts its right and bottom lines one pixel past the rectangle, so moving only
        // the top left corner out centres the line just outside the tile on all four sides.
        p.drawRect(tile.adjusted(-1, -1, 0, 0));

        // The place on a round badge at the face's corner.
        const QRectF badge(tile.left() - 6, tile.top() - 6, 40, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(player.place == 1 ? Gold : Berry);
        p.drawEllipse(badge);
        p.setPen(Qt::white);
        p.setFont(Fonts::gameFont(11, true));
        p.drawText(badge, Qt::AlignCenter, place(player.place));

        // QRect::bottom() is the last row inside the tile, hence the 1.
        const QRect caption(tile.left(), tile.bottom() + 1, tile.width(), CaptionHeight);
        p.setPen(Ink);
        // The name gives way to the score, which is wider in English.
        const QFont scoreFont = Fonts::gameFont(16, true);
        // At least 70 pixels go to the score, so the name gets at most 110 of the 180 and is cut
        // with an ellipsis beyond that.
        const int scoreRoom = std::max(70, QFontMetrics(scoreFont).horizontalAdvance(points(player.score)) + 8);
        p.setFont(Fonts::gameFont(12, true));
        const QString name = QFontMetrics(p.font()).elidedText(player.name, Qt::ElideRight, tile.width() - scoreRoom);
        p.drawText(caption.adjusted(2, 4, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
        p.setPen(Berry);
        p.setFont(scoreFont);
        p.drawText(caption.adjusted(0, 4, -2, 0), Qt::AlignRight | Qt::AlignVCenter, points(player.score));
    }

    if (m_date.isValid()) {
        p.setPen(Ink);
        p.setFont(Fonts::gameFont(9));
        p.drawText(QRect(Margin, card.height() - Margin - FooterHeight, card.width() - 2 * Margin, FooterHeight),
                   Qt::AlignRight | Qt::AlignBottom, m_date.toString(QStringLiteral("yyyy/MM/dd HH:mm")));
    }
    // Painting must be over before the image is handed on.
    p.end();
    return card;
}
