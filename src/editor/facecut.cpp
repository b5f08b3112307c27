/*
 * Cuts up to four parts out of a picture along dragged rectangles and keeps a canvas that shows
 * the result. A picture is set first; then each part goes through choosePart, press, drag and
 * release. Regions, colours and progress are kept in m_parts, the cut pictures in m_cut. The
 * canvas is rebuilt from m_picture before a frame or a new cut is drawn, so m_picture itself stays
 * unmarked. Holes are covered by the fill function if one is set and succeeds, otherwise by
 * checkered patches.
 */
#include "editor/facecut.h"

#include "rules/checker.h"

#include <QPainter>
#include <QPen>

namespace {

size_t at(int i)
{
    return static_cast<size_t>(i);
}

// Guards the indexing of the four-entry arrays; drawPatch relies on its callers having checked.
bool isPart(int part)
{
    return part >= 0 && part <= 3;
}

}

FaceCut::FaceCut(PartRecords &parts)
    : FaceCut(parts, Colours())
{
}

FaceCut::FaceCut(PartRecords &parts, const Colours &colours)
    : m_parts(parts)
    , m_colours(colours)
{
    clearCanvas();
}

// A null picture leaves an empty area and a plain canvas of at least 1×1. Cuts already made are
// not dropped here; forgetCuts does that.
void FaceCut::setPicture(const QImage &picture, const QSize &canvasSize)
{
    m_picture = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
    const QSize size = canvasSize.isValid() ? canvasSize : m_picture.size();
    m_canvasSize = QSize(qMax(1, size.width()), qMax(1, size.height()));
    m_area = QRect(QPoint(0, 0), m_picture.isNull() ? QSize(0, 0) : m_picture.size());
    m_fill = nullptr;
    clearCanvas();
}

void FaceCut::setPhoto(const QImage &picture, const QRect &photo, HoleFill fill)
{
    // Must come first, since setPicture resets both the area and the fill set below.
    setPicture(picture);
    m_area = photo & QRect(QPoint(0, 0), m_picture.isNull() ? QSize(0, 0) : m_picture.size());
    m_fill = std::move(fill);
}

void FaceCut::clearCanvas()
{
    if (m_picture.size() == m_canvasSize) {
        // A picture that covers the whole canvas is the canvas, shared until
        // something is drawn on it.
        m_canvas = m_picture;
        return;
    }
    m_canvas = QImage(m_canvasSize, QImage::Format_RGB32);
    m_canvas.fill(m_colours.canvas);
    if (!m_picture.isNull()) {
        QPainter p(&m_canvas);
        p.drawImage(0, 0, m_picture);
    }
}

// Regions and colours stay in the records; only the done marks and the cut pictures go.
void FaceCut::forgetCuts()
{
    m_parts.PartDone = {};
    m_cut = {};
}

bool FaceCut::partCut(int part) const
{
    return isPart(part) && m_parts.PartDone[at(part)];
}

bool FaceCut::allPartsCut() const
{
    const PartRecords &p = m_parts;
    return p.PartDone[0] && p.PartDone[1] && p.PartDone[2] && p.PartDone[3];
}

CutRegion FaceCut::region(int part) const
{
    if (!isPart(part))
        return CutRegion();
    const PartRecords &p = m_parts;
    return { p.RegionLeft[at(part)], p.RegionTop[at(part)], p.RegionRight[at(part)], p.RegionBottom[at(part)] };
}

const QImage &FaceCut::part(int part) const
{
    // Static, so that the reference returned for an invalid part stays valid.
    static const QImage none;
    return isPart(part) ? m_cut[at(part)] : none;
}

QImage FaceCut::blankFace() const
{
    if (!m_picture.isNull() && m_picture.size() != m_canvas.size())
        return m_canvas.copy(0, 0, m_picture.width(), m_picture.height());
    return m_canvas;
}

QRgb FaceCut::colourAt(double x, double y) const
{
    // The search is kept to the photo's area, or to the whole canvas when there is none. The mask
    // drops the alpha byte: 0xff336699 becomes 0x336699.
    QRect area = m_area;
    if (area.isEmpty())
        area = m_canvas.rect();
    const QPoint pixel = area.topLeft() + nearestPixel(QPointF(x, y) - area.topLeft(), area.size());
    if (!m_canvas.rect().contains(pixel))
        return qRgb(0, 0, 0);
    return m_canvas.pixel(pixel) & 0xffffffu;
}

// A positive grow widens the patch and a negative one narrows it: 10 to 50 with -1 is filled from
// 11 to 49. A side shorter than 2 then turns inside out, and FillChecker draws nothing.
void FaceCut::drawPatch(int part, int grow)
{
    const PartRecords &p = m_parts;
    const float g = static_cast<float>(grow);
    FillChecker(m_canvas, p.RegionLeft[at(part)] - g, p.RegionTop[at(part)] - g, p.RegionRight[at(part)] + g,
                p.RegionBottom[at(part)] + g, p.FillColorA[at(part)], p.FillColorB[at(part)]);
}

// False tells the caller to draw patches instead. `also` names a part being cut whose done mark is
// not set yet.
bool FaceCut::fillHoles(int also)
{
    if (!m_fill)
        return false;
    std::vector<QRect> holes;
    for (int j = 0; j < 4; ++j)
        if (m_parts.PartDone[at(j)] || j == also)
            holes.push_back(region(j).copyRect() & m_area);
    std::erase_if(holes, [](const QRect &r) { return r.isEmpty(); });
    if (holes.empty())
        return true;
    // Filled from the untouched picture with all the holes at once, so repeated fills do not build
    // on each other. A result of another size counts as a failure.
    const QImage filled = m_fill(m_picture, holes);
    if (filled.size() != m_picture.size())
        return false;
    if (m_canvas.size() == filled.size()) {
        m_canvas = filled.convertToFormat(QImage::Format_RGB32);
    } else {
        QPainter p(&m_canvas);
        p.drawImage(0, 0, filled);
    }
    return true;
}

void FaceCut::drawFrame(int x1, int y1, int x2, int y2)
{
    QPainter p(&m_canvas);
    p.setPen(QPen(m_colours.frame, 1, Qt::DotLine));
    p.drawRect(QRect(QPoint(qMin(x1, x2), qMin(y1, y2)), QPoint(qMax(x1, x2), qMax(y1, y2))));
}

bool FaceCut::choosePart(int part)
{
    if (!isPart(part))
        return false;
    PartRecords &parts = m_parts;
    parts.currentPart = static_cast<int16_t>(part);
    const bool again = parts.PartDone[at(part)];
    // Clearing wipes every part's cover, so those of the parts still cut are drawn again. The done
    // mark is dropped first, so that this part is not covered with them.
    if (again) {
        clearCanvas();
        m_cut[at(part)] = QImage();
        parts.PartDone[at(part)] = false;
        if (!fillHoles())
            for (int j = 0; j < 4; ++j)
                if (parts.PartDone[at(j)])
                    drawPatch(j, 1);
    }
    parts.PartChosen = true;
    return again;
}

bool FaceCut::press(double x, double y)
{
    PartRecords &parts = m_parts;
    const int p = parts.currentPart;
    if (!isPart(p))
        return false;
    // On an uncut part a press sets the drag's first corner and first colour. Resetting m_dragged
    // makes a click without movement cut nothing.
    if (!parts.PartDone[at(p)]) {
        parts.DragStartX[at(p)] = static_cast<float>(x);
        parts.DragStartY[at(p)] = static_cast<float>(y);
        parts.FillColorA[at(p)] = colourAt(x, y);
        m_dragged = false;
        return false;
    }
    // Clicks on a cut part change its two colours in turn; release sets the slot to 1, so the
    // first click changes A and the second B.
    if (parts.NextFillSlot == 1) {
        parts.FillColorA[at(p)] = colourAt(x, y);
        parts.NextFillSlot = 2;
    } else {
        parts.FillColorB[at(p)] = colourAt(x, y);
        parts.NextFillSlot = 1;
    }
    // A filled hole has no colours to change.
    if (m_fill && fillHoles())
        return false;
    drawPatch(p, -1);
    return true;
}

bool FaceCut::drag(double x, double y)
{
    PartRecords &parts = m_parts;
    const int p = parts.currentPart;
    if (!parts.PartChosen || !isPart(p) || parts.PartDone[at(p)])
        return false;
    parts.DragEndX[at(p)] = static_cast<float>(x);
    parts.DragEndY[at(p)] = static_cast<float>(y);
    // Removes the frame of the previous step, and the other parts' covers with it; release draws
    // those again.
    clearCanvas();
    drawFrame(qRound(parts.DragStartX[at(p)]), qRound(parts.DragStartY[at(p)]), qRound(parts.DragEndX[at(p)]),
              qRound(parts.DragEndY[at(p)]));
    m_dragged = true;
    return true;
}

bool FaceCut::release()
{
    PartRecords &parts = m_parts;
    const int p = parts.currentPart;
    if (!isPart(p) || parts.PartDone[at(p)] || !parts.PartChosen)
        return false;
    // Only a drag cuts: a click would otherwise reuse the corner of some
    // earlier drag.
    if (!m_dragged)
        return false;
    m_dragged = false;

    // Read with the last frame still drawn, before anything is cleared.
    parts.FillColorB[at(p)] = colourAt(parts.DragEndX[at(p)], parts.DragEndY[at(p)]);

    // Kept to the photo, in canvas pixels: the records, the scoring and
    // the saved face all count from the canvas's corner.
    const QPointF shift = m_area.topLeft();
    // fromDrag works from the area's own corner: with the area at (20, 10), a drag from (30, 25)
    // goes in as (10, 15), and the shift is added back afterwards.
    CutRegion cut = CutRegion::fromDrag(QPointF(parts.DragStartX[at(p)], parts.DragStartY[at(p)]) - shift,
                                        QPointF(parts.DragEndX[at(p)], parts.DragEndY[at(p)]) - shift, m_area.size());
    cut.left += static_cast<float>(shift.x());
    cut.right += static_cast<float>(shift.x());
    cut.top += static_cast<float>(shift.y());
    cut.bottom += static_cast<float>(shift.y());
    parts.RegionLeft[at(p)] = cut.left;
    parts.RegionRight[at(p)] = cut.right;
    parts.RegionTop[at(p)] = cut.top;
    parts.RegionBottom[at(p)] = cut.bottom;

    // The part's picture has the cut's size even where the cut has no
    // pixels of the picture to give it.
    QImage piece(qMax(1, cut.width()), qMax(1, cut.height()), QImage::Format_RGB32);
    piece.fill(m_colours.part[at(p)]);
    // The piece is copied from the canvas, so the dotted frame must be gone first or it would end
    // up in the part's picture.
    clearCanvas();
    const QRect from = cut.copyRect() & m_area;
    if (!from.isEmpty()) {
        QPainter painter(&piece);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), m_canvas, from);
    }
    m_cut[at(p)] = piece;

    if (!fillHoles(p)) {
        // The other parts' patches go over this one where they overlap.
        drawPatch(p, -1);
        // This part is not marked done yet, so the loop passes over it.
        for (int j = 0; j < 4; ++j)
            if (parts.PartDone[at(j)])
                drawPatch(j, -1);
    }

    // From here on press changes colours, and drag and release refuse this part until choosePart
    // opens it again.
    parts.PartDone[at(p)] = true;
    parts.NextFillSlot = 1;
    return true;
}
