#pragma once

#include <QImage>
#include <QRect>

// Lays a two-colour checker over the pixels x1 ≤ x ≤ x2, y1 ≤ y ≤ y2 of a
// canvas (both bounds included), stepping in whole pixels from (x1, y1):
// colourA where (x − x1) + (y − y1) is even, so (x1, y1) is always colourA
// and a patch drawn one pixel larger agrees with the smaller one wherever
// they meet. Nothing is drawn when x1 > x2 or y1 > y2; pixels off the
// canvas are skipped. The pixels are written straight into the image, so
// the caller repaints once for the whole patch; the returned rectangle is
// what changed (empty when nothing did).
QRect FillChecker(QImage &canvas, float x1, float y1, float x2, float y2, QRgb colourA, QRgb colourB);
