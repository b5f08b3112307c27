#pragma once

#include "rules/cutregion.h"
#include "state/partrecords.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <QSize>

#include <array>
#include <functional>
#include <vector>

// The face being cut, with no window: the picture on the canvas, the four
// parts cut out of it and the checker patches laid over the holes they
// leave. The cuts themselves (rectangles, patch colours, which part is done)
// are the session's part records, since the created face is scored against
// them long after the editor closes; the pictures are what the editor shows
// and what a registration saves.
//
// Positions are canvas pixels as the pointer gives them: fractional, and
// anywhere on the screen while a drag is held.
class FaceCut
{
public:
    struct Colours
    {
        // An empty canvas, and the canvas beyond a smaller picture.
        QColor canvas = QColor(255, 255, 192);
        // The frame that follows a drag.
        QColor frame = QColor(128, 128, 255);
        // A part's picture where its cut reaches past the picture's edge.
        std::array<QColor, 4> part { Qt::white, Qt::white, Qt::white, Qt::white };
    };

    // The picture with each of the holes painted over from what lies around
    // it, or a null picture when that cannot be done.
    using HoleFill = std::function<QImage(const QImage &picture, const std::vector<QRect> &holes)>;

    explicit FaceCut(PartRecords &parts);
    FaceCut(PartRecords &parts, const Colours &colours);

    // A new picture to cut, or none when null, on a canvas of `canvasSize`
    // (the picture's own size unless told). The cuts are left as they are.
    // The holes are patched with the checker.
    void setPicture(const QImage &picture, const QSize &canvasSize = QSize());
    // A photo fitted to the canvas: `picture` is the whole canvas, the photo
    // lies at `photo` on it, and the cuts keep to the photo. A checker reads
    // as a fault on a photo: the holes are filled by `fill` instead, and
    // patched with the checker only when it gives nothing.
    void setPhoto(const QImage &picture, const QRect &photo, HoleFill fill);
    const QImage &picture() const { return m_picture; }
    // What the canvas shows: the picture, the patches of the parts cut, or
    // the frame of a drag in progress.
    const QImage &canvas() const { return m_canvas; }

    // No part counts as cut any more; their rectangles and colours stay in
    // the records until cut again.
    void forgetCuts();

    // The part the next drag cuts. A part already cut is cut again from
    // scratch: true when it was, and then the canvas shows the other patches
    // one pixel larger until the next cut redraws them at their own size.
    bool choosePart(int part);
    // A press on the canvas. For a part still to cut it marks where the drag
    // starts; on a part already cut it recolours its patch, colour A, then
    // B, then A… True when the canvas changed.
    bool press(double x, double y);
    // A drag step with the button held: the frame follows it. True when a
    // frame was drawn.
    bool drag(double x, double y);
    // The end of a drag: the current part is cut where the drag went,
    // within the picture. A press released without a drag step cuts
    // nothing. True when a part was cut.
    bool release();

    int currentPart() const { return m_parts.currentPart; }
    bool partCut(int part) const;
    bool allPartsCut() const;
    // The rectangle part j was last cut from.
    CutRegion region(int part) const;

    // The created face: part j's picture as cut (null until it is) and the
    // blank face, the picture with every cut's hole patched.
    const QImage &part(int part) const;
    QImage blankFace() const;

    // The canvas's colour at a pointer position as it is shown, from the
    // nearest pixel of the picture when the position lies off it.
    QRgb colourAt(double x, double y) const;

private:
    // The canvas with nothing drawn on it: the picture over the canvas
    // colour.
    void clearCanvas();
    // Part j's patch, grown by `grow` pixels on every side (−1: inside the
    // cut rectangle, +1: one pixel outside it).
    void drawPatch(int part, int grow);
    void drawFrame(int x1, int y1, int x2, int y2);
    // Fills the holes of the parts cut, and of part `also`, on a canvas
    // just cleared; false (nothing drawn) when the holes are for the
    // checker.
    bool fillHoles(int also = -1);

    PartRecords &m_parts;
    Colours m_colours;
    QImage m_picture;
    QSize m_canvasSize { 1, 1 };
    // What a cut may take and where colours are read: the picture, the
    // photo on it, or nothing on an empty canvas.
    QRect m_area;
    HoleFill m_fill;
    QImage m_canvas;
    std::array<QImage, 4> m_cut;
    // A press that starts a cut has been followed by a drag step: a click
    // without a drag cuts nothing.
    bool m_dragged = false;
};
