/*
 * Draws one round's result as a picture: a heading band, the face with true and placed positions
 * marked, and a column of numbers beside it. render() does the painting, with sceneRect() as the
 * anchor from which the markings, the column and the card's size are all worked out. Positions in
 * the result are in window coordinates and pass through onCard() first. tableRows() feeds both the
 * picture and numberLines(), so the drawn and the plain text agree, and thumbnail() is the full
 * card scaled.
 */
#include "party/revealcard.h"

#include "forms/fonts.h"
#include "party/cardcolours.h"
#include "party/partytexts.h"
#include "rules/rules.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <utility>
#include <vector>

using namespace CardColours;
using namespace PartyTexts;

namespace {

// All in pixels of the card. Around the scene they add 14 + 18 + 200 + 14 = 246 to its width.
constexpr int Margin = 14;
constexpr int HeaderHeight = 44;
constexpr int ColumnGap = 18;
constexpr int ColumnWidth = 200;
constexpr int RowHeight = 24;

// Label and value of each line of the table, the numbers as the unveiling
// counted them.
std::vector<std::pair<QString, QString>> tableRows(const UnveilResult &result)
{
    // The order matters to render(): rows 0 to 3 are the parts and get colour squares, row 4 is
    // the total under a line, and row 5 is the score in large type.
    std::vector<std::pair<QString, QString>> rows;
    for (size_t i = 0; i < 4; ++i)
        rows.emplace_back(PartNames[i], pixels(result.errors[i]));
    rows.emplace_back(Total, pixels(result.totalError));
    rows.emplace_back(Score, points(result.score));
    return rows;
}

void drawArrow(QPainter &p, QPointF from, QPointF to, const QColor &colour)
{
    const QLineF line(from, to);
    // Two points this close give no useful direction, and the head alone would be far longer than
    // the line.
    if (line.length() < 2.0)
        return;
    p.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(line);
    // The angle points from the tip back to the start, so the head's two corners lie behind the
    // tip. From (0, 0) to (100, 0) it is π, which puts the corners near (90.1, ±4.8).
    const double angle = std::atan2(from.y() - to.y(), from.x() - to.x());
    constexpr double Spread = 0.45;
    constexpr double Head = 11.0;
    QPainterPath head;
    head.moveTo(to);
    head.lineTo(to + QPointF(std::cos(angle + Spread) * Head, std::sin(angle + Spread) * Head));
    head.lineTo(to + QPointF(std::cos(angle - Spread) * Head, std::sin(angle - Spread) * Head));
    head.closeSubpath();
    p.fillPath(head, colour);
}

}

RevealCard::RevealCard(const QImage &scene, QPoint sceneOrigin, const std::array<QSizeF, 4> &partSizes,
                       const UnveilResult &result)
    : m_scene(scene)
    , m_sceneOrigin(sceneOrigin)
    , m_partSizes(partSizes)
    , m_result(result)
{
}

// Indexed by part, like the other arrays here. The array is static, so the reference stays valid,
// and the replay's unveiling uses the same colours.
const std::array<QColor, 4> &RevealCard::partColours()
{
    // Bright enough to show on any face, and told apart at a glance.
    static const std::array<QColor, 4> colours { QColor(230, 20, 60), QColor(20, 90, 230), QColor(0, 160, 60),
                                                 QColor(235, 130, 0) };
    return colours;
}

QStringList RevealCard::numberLines() const
{
    QStringList out;
    for (const auto &[label, value] : tableRows(m_result))
        out << label + QCoreApplication::translate("RevealCard", "　") + value;
    return out;
}

QRect RevealCard::sceneRect() const
{
    return QRect(QPoint(Margin, HeaderHeight + Margin), m_scene.size());
}

QPointF RevealCard::onCard(QPointF window) const
{
    // With the scene's origin at (100, 50), the window point (130, 80) is (30, 30) within the
    // scene and lands at (44, 88) on the card.
    return window - QPointF(m_sceneOrigin) + QPointF(sceneRect().topLeft());
}

// The place comes from the matched target but the size from the part itself: if matched[0] is 1,
// part 0 is drawn at targets[1] with partSizes[0].
QRectF RevealCard::targetRect(int part) const
{
    // Where the part was measured against: an eye may have taken the other's place.
    return QRectF(onCard(m_result.targets[size_t(m_result.matched[size_t(part)])]), m_partSizes[size_t(part)]);
}

QRectF RevealCard::placedRect(int part) const
{
    return QRectF(onCard(m_result.placed[size_t(part)]), m_partSizes[size_t(part)]);
}

QSize RevealCard::cardSize() const
{
    const QRect scene = sceneRect();
    // The 300 pixels reserved here hold the fullest column: heading and rows take 188, the
    // over-limit note and the legend bring it to 264, and the date starts at 284 on the lowest
    // card. A larger row or note needs more room here.
    const int tableBottom = scene.top() + RowHeight * 9 + 84;
    // QRect's right() and bottom() are the last pixels inside, hence the + 1. A 400×300 scene
    // gives 646×372; below a height of 300 the table decides the card's height.
    return QSize(scene.right() + 1 + ColumnGap + ColumnWidth + Margin,
                 std::max(scene.bottom() + 1 + Margin, tableBottom + Margin));
}

QImage RevealCard::render() const
{
    // The null image is what thumbnail() checks for before scaling.
    if (isNull())
        return QImage();
    QImage card(cardSize(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the paper colour has to go on first.
    card.fill(Paper);
    QPainter p(&card);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Heading: the card's name, and whose face it is.
    p.fillRect(QRect(0, 0, card.width(), HeaderHeight), Band);
    p.setPen(Qt::white);
    p.setFont(Fonts::gameFont(16, true));
    p.drawText(QRect(Margin, 0, card.width() - 2 * Margin, HeaderHeight), Qt::AlignLeft | Qt::AlignVCenter,
               CardTitle);
    QStringList who;
    if (!player.isEmpty())
        who << playerOnCard(player);
    if (!faceName.isEmpty())
        who << faceName;
    // The separator appears only when both names are there; with neither, the right side of the
    // band stays empty.
    if (!who.isEmpty()) {
        p.setPen(QColor(255, 230, 120));
        p.setFont(Fonts::gameFont(11, true));
        p.drawText(QRect(Margin, 0, card.width() - 2 * Margin, HeaderHeight), Qt::AlignRight | Qt::AlignVCenter,
                   who.join(QCoreApplication::translate("RevealCard", "・")));
    }

    // The face as it was left, the true places over it.
    const QRect scene = sceneRect();
    p.drawImage(scene.topLeft(), m_scene);
    p.setPen(QPen(Ink, 1));
    // The outline runs one pixel outside the scene on each side, so it hides nothing of the face.
    p.drawRect(scene.adjusted(-1, -1, 0, 0));
    p.save();
    // Parts can lie partly outside the scene, and their outlines and arrows are cut at its edge.
    // The restore after the loop lifts the clip, without which the numbers would not show.
    p.setClipRect(scene);
    const auto &colours = partColours();
    for (int i = 0; i < 4; ++i) {
        const QColor colour = colours[size_t(i)];
        QPen dashed(colour, 2, Qt::DashLine);
        // Dash lengths count in pen widths: at width 2 this gives 6 pixels drawn and 4 left out.
        dashed.setDashPattern({ 3, 2 });
        p.setPen(dashed);
        p.setBrush(Qt::NoBrush);
        p.drawRect(targetRect(i));
        p.setPen(QPen(colour, 1));
        p.drawRect(placedRect(i));
        // The arrow runs from the true place to the placed one, so it shows which way the part
        // went astray.
        drawArrow(p, targetRect(i).center(), placedRect(i).center(), colour);
    }
    p.restore();

    // The numbers, exactly as the unveiling counted them.
    const int x = scene.right() + 1 + ColumnGap;
    int y = scene.top();
    p.setPen(Ink);
    p.setFont(Fonts::gameFont(11, true));
    p.drawText(QRect(x, y, ColumnWidth, RowHeight), Qt::AlignLeft | Qt::AlignVCenter, ErrorHeading);
    y += RowHeight;
    const auto rows = tableRows(m_result);
    p.setFont(Fonts::gameFont(12, true));
    for (size_t i = 0; i < rows.size(); ++i) {
        // The line sets the sum apart from the four parts, and the 6 pixels make room for it.
        if (i == 4) {
            p.setPen(QPen(Ink, 1));
            p.drawLine(x, y + 2, x + ColumnWidth, y + 2);
            y += 6;
        }
        if (i == 5) {
            p.setFont(Fonts::gameFont(18, true));
            y += 4;
        }
        // The score row is 34 pixels high to hold its 18-size font; the others are 24.
        const int h = i == 5 ? RowHeight + 10 : RowHeight;
        if (i < 4)
            p.fillRect(QRect(x, y + h / 2 - 6, 12, 12), colours[i]);
        p.setPen(i == 5 ? Berry : Ink);
        // A heading and its figure that would meet (English: "Score" and
        // "100 points") get a smaller font until a gap shows between them.
        for (QFont font = p.font(); font.pixelSize() > 10; font.setPixelSize(font.pixelSize() - 1)) {
            const QFontMetrics fm(font);
            // The 18 is the label's indent, so label, one space and figure must fit into the
            // remaining 182 pixels.
            if (18 + fm.horizontalAdvance(rows[i].first) + fm.horizontalAdvance(QLatin1Char(' '))
                    + fm.horizontalAdvance(rows[i].second) <= ColumnWidth) {
                // The painter keeps the smaller font, so the following rows start from it until
                // the score sets its own. If even 11 pixels is too wide, the font is left as it
                // was.
                p.setFont(font);
                break;
            }
        }
        p.drawText(QRect(x + 18, y, ColumnWidth - 18, h), Qt::AlignLeft | Qt::AlignVCenter, rows[i].first);
        p.drawText(QRect(x, y, ColumnWidth, h), Qt::AlignRight | Qt::AlignVCenter, rows[i].second);
        y += h;
    }
    p.setPen(Ink);
    p.setFont(Fonts::gameFont(8.5));
    if (m_result.totalError > Rules::MaxCountedError) {
        p.drawText(QRect(x, y + 4, ColumnWidth, 34), Qt::AlignLeft | Qt::TextWordWrap, OverLimit);
        // Moves the legend below the note, which is shown only for a total above the limit.
        y += 38;
    }
    p.drawText(QRect(x, y + 4, ColumnWidth, 34), Qt::AlignLeft | Qt::TextWordWrap, Legend);
    if (date.isValid()) {
        // Anchored to the card's bottom edge and not to y, so it stays in the corner however many
        // notes stand above.
        p.drawText(QRect(x, card.height() - Margin - 16, ColumnWidth, 16), Qt::AlignRight | Qt::AlignBottom,
                   date.toString(QStringLiteral("yyyy/MM/dd HH:mm")));
    }
    // Painting has to be finished before the image is handed out.
    p.end();
    return card;
}

QImage RevealCard::thumbnail(int width) const
{
    const QImage card = render();
    if (card.isNull())
        return card;
    // The height follows from the card's proportions. The whole card is drawn anew at each call,
    // so callers should keep the result.
    return card.scaledToWidth(width, Qt::SmoothTransformation);
}
