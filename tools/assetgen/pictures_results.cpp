/*
 * Draws the game's result cards and icons and writes them as GIF, ICO and PNG files. The cards are
 * vector drawings passed through supersample, given hard edges by hardenAlpha and then saved as
 * GIF. The window and cursor icons come from character grids turned into 16 x 16 images, and the
 * desktop sizes are enlarged from the same face as the window icon. The three write functions
 * carry on after a failed file and return false if any step failed.
 */
#include "assetgen/pictures.h"

#include <QDir>
#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>

// The two result cards, the window and cursor icons, the desktop's icon
// drawn from the window icon, and the invisible icon of blind mode.
namespace pictures {

namespace {

constexpr int CardW = 170;
constexpr int CardH = 90;

// Centres the drawn outline of the text rather than its baseline or advance width, so the
// lettering sits on the given point whatever the font's metrics are.
QPainterPath textPath(const QString &text, const QFont &font, QPointF centre)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF b = path.boundingRect();
    return path.translated(centre - b.center());
}

// Paints the same outline three times, from back to front: a shifted translucent shadow, a thick
// edge, then the fill with a thin line. A stroke is centred on its outline, so the fill covers the
// inner half of the edge and a width of 4 shows about 2 outside the letters. Filling first would
// let the edge eat into the glyphs.
void strokedText(QPainter &p, const QPainterPath &text, const QBrush &fill, QColor edge, double edgeWidth, QColor line)
{
    p.setPen(QPen(QColor(0, 0, 0, 120), edgeWidth + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(text.translated(0.8, 1.4));
    p.setPen(QPen(edge, edgeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(text);
    p.setPen(QPen(line, 0.8));
    p.setBrush(fill);
    p.drawPath(text);
}

QPainterPath cardShape()
{
    QPainterPath card;
    // The inset of 1.5 leaves room for the outer half of the border, so the pen of width 3 on the
    // Christmas card just reaches the picture's edge without being cut off.
    card.addRoundedRect(QRectF(1.5, 1.5, CardW - 3, CardH - 3), 12, 12);
    return card;
}

void drawTooBad(QPainter &p)
{
    const QPainterPath card = cardShape();
    QLinearGradient sea(0, 0, 0, CardH);
    sea.setColorAt(0, QColor(54, 96, 170));
    sea.setColorAt(1, QColor(16, 34, 84));
    p.setPen(QPen(QColor(200, 226, 255), 2.4));
    p.setBrush(sea);
    p.drawPath(card);
    p.save();
    // The waves run the full width of the picture, so the clip keeps them inside the rounded
    // corners. The restore after them lifts it for the drops and text.
    p.setClipPath(card);
    // Waves along the bottom and drops falling.
    for (int row = 0; row < 2; ++row) {
        QPainterPath wave;
        const double y = 72 + row * 8;
        wave.moveTo(0, CardH);
        wave.lineTo(0, y);
        // Each step of 10 is one hump, with its control point above the baseline. The last starts
        // at x = 170 and ends at 180, past the card, where the clip hides it. Row 0 has its
        // baseline at y = 72; row 1, at 80, is painted later and so lies in front.
        for (int x = 0; x <= CardW; x += 10)
            wave.quadTo(x + 5, y - 5 + row, x + 10, y);
        wave.lineTo(CardW, CardH);
        wave.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(row ? QColor(40, 90, 170, 230) : QColor(110, 170, 236, 200));
        p.drawPath(wave);
    }
    p.restore();
    const QPointF drops[] = {{18, 20}, {150, 16}, {28, 52}, {144, 50}};
    for (const QPointF &d : drops) {
        QPainterPath drop;
        drop.moveTo(d + QPointF(0, -6));
        // Two mirrored curves form a drop: down the right side from the tip 6 above the point to 4
        // below it, then back up the left side to the tip.
        drop.cubicTo(d + QPointF(4, 0), d + QPointF(4, 4), d + QPointF(0, 4));
        drop.cubicTo(d + QPointF(-4, 4), d + QPointF(-4, 0), d + QPointF(0, -6));
        p.setPen(QPen(QColor(200, 230, 255), 0.8));
        p.setBrush(QColor(150, 200, 250));
        p.drawPath(drop);
    }
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(34);
    font.setBold(true);
    const QPainterPath text = textPath(QStringLiteral("ざんねん！"), font, QPointF(85, 38));
    // Gradient positions are in card coordinates, not relative to the text. From 22 to 54 is
    // centred on y = 38, where the text is placed, so moving the text means moving these too.
    QLinearGradient fill(0, 22, 0, 54);
    fill.setColorAt(0, QColor(255, 255, 255));
    fill.setColorAt(1, QColor(190, 220, 255));
    strokedText(p, text, fill, QColor(20, 50, 120), 4, QColor(40, 80, 160));
    QFont small(QStringLiteral("IPAPGothic"));
    small.setPixelSize(12);
    small.setBold(true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 170));
    p.drawPath(textPath(QStringLiteral("ソリが海に落ちちゃった…"), small, QPointF(85, 64)));
}

void drawMerryChristmas(QPainter &p)
{
    const QPainterPath card = cardShape();
    QRadialGradient velvet(QPointF(85, 40), 110);
    velvet.setColorAt(0, QColor(196, 30, 44));
    velvet.setColorAt(1, QColor(96, 8, 22));
    p.setPen(QPen(palette::gold, 3));
    p.setBrush(velvet);
    p.drawPath(card);
    p.setPen(QPen(QColor(255, 226, 140, 150), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(6, 6, CardW - 12, CardH - 12), 8, 8);
    Rng rng(12);
    // The flakes go down before the lettering and holly, so those stay uncovered wherever a flake
    // lands.
    for (int i = 0; i < 14; ++i) {
        const QPointF c(rng.range(12, CardW - 12), rng.range(10, CardH - 10));
        drawSnowflake(p, c, rng.range(2.5, 4.5), QColor(255, 255, 255, 90), 0.9);
    }
    QFont serif(QStringLiteral("DejaVu Serif"));
    serif.setBold(true);
    serif.setItalic(true);
    serif.setPixelSize(28);
    // One gradient serves both words in card coordinates. The upper word, around y = 28, falls in
    // the pale part, and the lower one, around y = 60, in the deeper gold.
    QLinearGradient gold(0, 10, 0, 80);
    gold.setColorAt(0, QColor(255, 244, 180));
    gold.setColorAt(0.5, palette::gold);
    gold.setColorAt(1, QColor(210, 140, 30));
    strokedText(p, textPath(QStringLiteral("Merry"), serif, QPointF(78, 28)), gold, QColor(90, 10, 20), 3, QColor(120, 70, 0));
    // The first word is already a finished path by now, so the smaller size affects just the
    // second, longer word.
    serif.setPixelSize(26);
    strokedText(p, textPath(QStringLiteral("Christmas"), serif, QPointF(85, 60)), gold, QColor(90, 10, 20), 3, QColor(120, 70, 0));
    drawHolly(p, QPointF(20, 18), 0.85, -30);
    drawHolly(p, QPointF(150, 78), 0.85, 150);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 220));
    drawStarShape(p, QPointF(138, 20), 6, 2.5);
    drawStarShape(p, QPointF(152, 34), 3.5, 1.5);
}

// GIF has one transparent colour and no partial alpha: the rounded corners
// are blended against a dusky blue first (what lies behind them in the game),
// then cut at half coverage.
QImage hardenAlpha(const QImage &soft, QColor matte)
{
    // The blend multiplies colours by alpha itself, so it needs plain ARGB; premultiplied values
    // would be weighted twice.
    QImage out = soft.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = out.pixel(x, y);
            const int a = qAlpha(c);
            if (a < 128) {
                out.setPixel(x, y, 0);
                continue;
            }
            // Adding 127 rounds to nearest before the integer division. Foreground 200 over 40 at
            // alpha 128 gives (25600 + 5080 + 127) / 255 = 120. At alpha 255 the colour comes out
            // unchanged.
            auto mix = [a](int fg, int bg) { return (fg * a + bg * (255 - a) + 127) / 255; };
            out.setPixel(x, y, qRgb(mix(qRed(c), matte.red()), mix(qGreen(c), matte.green()), mix(qBlue(c), matte.blue())));
        }
    }
    return out;
}

// Icons are drawn as pixel art: at 16 x 16 every pixel is placed by hand.
QImage pixelArt(const char *const rows[16], const QHash<char, QRgb> &colours)
{
    QImage img(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            img.setPixel(x, y, colours.value(rows[y][x], 0));
    return img;
}

// Santa's face: the window icon, and the desktop's icon drawn larger.
QImage santaFace()
{
    static const char *const santa[16] = {
        "......rrrr......",
        "....rrRRRRr.....",
        "...rRRRRRRRr.ww.",
        "..rRRRRRRRRRrWWw",
        "..RRRRRRRRRRRww.",
        ".wWWWWWWWWWWWw..",
        ".WWWWWWWWWWWWW..",
        ".wsSSSSSSSSSsw..",
        ".WSSkSSSSkSSSW..",
        "WWSSSSNNSSSSWW..",
        "WWcSSNNNNScSWW..",
        "WWWWWWNNWWWWWW..",
        ".WWWWmmmmWWWW...",
        ".WWWWWmmWWWWW...",
        "..WWWWWWWWWW....",
        "....wWWWWw......"};
    const QHash<char, QRgb> santaColours = {{'r', qRgb(170, 20, 30)},  {'R', qRgb(222, 40, 46)},
                                            {'W', qRgb(255, 255, 255)}, {'w', qRgb(200, 210, 228)},
                                            {'s', qRgb(236, 180, 150)}, {'S', qRgb(255, 214, 186)},
                                            {'k', qRgb(30, 20, 24)},    {'N', qRgb(236, 60, 60)},
                                            {'c', qRgb(250, 150, 150)}, {'m', qRgb(150, 30, 40)}};
    return pixelArt(santa, santaColours);
}

} // namespace

bool writeResultPictures(const QString &dataDir)
{
    const QColor matte(40, 56, 90);
    bool ok = writeGif(hardenAlpha(supersample(CardW, CardH, drawTooBad), matte), dataDir + QStringLiteral("/no.gif"));
    // The write stands before && ok, so the second card is still attempted when the first failed.
    // With the operands swapped, one failure would skip it.
    ok = writeGif(hardenAlpha(supersample(CardW, CardH, drawMerryChristmas), matte), dataDir + QStringLiteral("/xmas3.gif")) && ok;
    return ok;
}

bool writeIcons(const QString &builtinDir, const QString &dataDir)
{
    // A red mitten for the face's cursor icon (16 colours).
    static const char *const mitten[16] = {
        "................",
        "......rrrr......",
        ".....rRRRRr.....",
        "....rRRRRRRr....",
        "....rRRLRRRr.rr.",
        "....rRRRRRRrrRRr",
        "....rRRRRRRRRRr.",
        "....rRRRRRRRRr..",
        "....rRRRRRRRr...",
        "....rRRRRRRRr...",
        "....rRRRRRRr....",
        "...wWWWWWWWWw...",
        "...WWWWWWWWWW...",
        "...wWWWWWWWWw...",
        "....wwwwwwww....",
        "................"};
    const QHash<char, QRgb> mittenColours = {{'r', qRgb(120, 14, 24)},   {'R', qRgb(214, 36, 44)},
                                             {'L', qRgb(255, 140, 140)}, {'W', qRgb(255, 255, 255)},
                                             {'w', qRgb(190, 200, 220)}};
    // The face has ten colours and the mitten five, fewer than the 256 and 16 their depths allow,
    // so the palette step keeps the hand-picked colours exactly. A mitten with more than 16
    // colours would get averaged ones.
    bool ok = writeIco(santaFace(), builtinDir + QStringLiteral("/icon.ico"), 8);
    ok = writeIco(pixelArt(mitten, mittenColours), builtinDir + QStringLiteral("/kao-cursor.ico"), 4) && ok;
    QImage clear(32, 32, QImage::Format_ARGB32);
    // Zero is transparent in every pixel, so the icon's mask comes out fully set and nothing of it
    // shows.
    clear.fill(0);
    ok = writeIco(clear, dataDir + QStringLiteral("/tomei.ico"), 4) && ok;
    return ok;
}

// Writes one PNG per size under a hicolor theme tree. A folder that cannot be made costs just that
// size; the loop goes on and the result turns false.
bool writeDesktopIcons(const QString &iconsDir)
{
    // The window icon's own pixels at the desktop's usual sizes, each pixel
    // a square block: whole multiples only, so that no pixel comes out wider
    // than its neighbour.
    const QImage face = santaFace();
    bool ok = true;
    // Any size added here has to be a multiple of 16. These give blocks of 1, 2, 3, 4, 8 and 16
    // pixels a side.
    for (const int size : { 16, 32, 48, 64, 128, 256 }) {
        // The single argument fills both places, so size 48 gives /hicolor/48x48/apps.
        const QString folder = iconsDir + QStringLiteral("/hicolor/%1x%1/apps").arg(size);
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "assetgen: cannot create %s\n", qPrintable(folder));
            ok = false;
            continue;
        }
        // Fast transformation copies the nearest source pixel, which keeps block edges hard and
        // adds no in-between colours; smooth scaling would blur them.
        const QImage icon = face.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        ok = writePng(icon, folder + QStringLiteral("/voduz.png")) && ok;
    }
    return ok;
}

} // namespace pictures
