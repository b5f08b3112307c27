#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <algorithm>
#include <cmath>

// How the game's scene, drawn in its own pixels, sits in a window of any
// size: scaled by one factor for both axes (the aspect ratio kept) and
// centred, with a letterbox on the two sides that are left over. Play is
// measured in the game's pixels only; this is the one place where they meet
// the window's. Free of widgets, so it can be checked alone.
struct SceneFit
{
    double scale = 1.0;
    // Where the scene's corner lies in the window, in whole window pixels:
    // at the game's own size it is the origin and nothing moves.
    QPointF offset;

    static SceneFit fit(const QSize &window, const QSize &scene)
    {
        SceneFit f;
        if (scene.isEmpty() || window.isEmpty())
            return f;
        f.scale = std::min(double(window.width()) / scene.width(), double(window.height()) / scene.height());
        // Whole-pixel offsets: the scene's edge falls on a pixel boundary,
        // so a scene exactly the window's size is drawn unshifted.
        f.offset = QPointF(std::floor((window.width() - scene.width() * f.scale) / 2.0),
                           std::floor((window.height() - scene.height() * f.scale) / 2.0));
        return f;
    }

    bool isIdentity() const { return scale == 1.0 && offset.isNull(); }

    QPointF toWindow(const QPointF &game) const { return offset + game * scale; }
    QPointF toGame(const QPointF &window) const { return (window - offset) / scale; }

    // The scene's area in the window.
    QRectF sceneRect(const QSize &scene) const { return QRectF(offset, QSizeF(scene) * scale); }

    // The window pixels that show a rectangle of the scene: its corner
    // rounded as a control's position always was, its size scaled, so a
    // control at its own size keeps its exact pixel size.
    QRect windowRect(const QRectF &game) const
    {
        const QPointF at = toWindow(game.topLeft());
        return QRect(int(std::lround(at.x())), int(std::lround(at.y())), int(std::lround(game.width() * scale)),
                     int(std::lround(game.height() * scale)));
    }

    // The game pixels under a rectangle of the window (for what must be
    // repainted), grown to whole pixels.
    QRect gameRect(const QRect &window) const
    {
        const QPointF a = toGame(QPointF(window.topLeft()));
        const QPointF b = toGame(QPointF(window.topLeft() + QPoint(window.width(), window.height())));
        return QRectF(a, b).toAlignedRect();
    }
};
