/*
 * Draws a red curtain with a gold fringe over the face. It stays hidden until cover() places it
 * inside the face's edge, shows it and raises it above its siblings.
 */
#include "party/facecurtain.h"

#include <QLinearGradient>
#include <QPainter>

FaceCurtain::FaceCurtain(QWidget *surface)
    : FormControl(QStringLiteral("FaceCurtain"), surface)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void FaceCurtain::cover(const QRect &face)
{
    setGameGeometry(face.adjusted(Frame, Frame, -Frame, -Frame));
    show();
    raise();
}

void FaceCurtain::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    scalePainter(p);
    const QRect r = gameRect();
    // Velvet folds: dark and light red in turn across the width.
    QLinearGradient folds(r.topLeft(), r.topRight());
    // One fold is 28 pixels wide: dark at 0, light at 14, dark again at 28. Equal end colours let
    // it repeat without a seam.
    folds.setSpread(QGradient::RepeatSpread);
    folds.setFinalStop(r.left() + 28, r.top());
    folds.setColorAt(0.0, QColor(110, 0, 16));
    folds.setColorAt(0.5, QColor(200, 24, 40));
    folds.setColorAt(1.0, QColor(110, 0, 16));
    p.fillRect(r, folds);
    // A gold fringe along the top.
    p.fillRect(QRect(r.left(), r.top(), r.width(), 8), QColor(230, 180, 40));
    p.setPen(QColor(150, 100, 10));
    for (int x = r.left() + 3; x < r.right(); x += 6)
        p.drawLine(x, r.top() + 8, x, r.top() + 13);
}
