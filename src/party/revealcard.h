#pragma once

#include "replay/roundreplay.h"
#include "rules/unveilresult.h"

#include <QDateTime>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <array>
#include <memory>

// The card of one scored unveiling: the face as the player left it, each
// part's true place as a dashed outline with an arrow to where it landed,
// and the numbers the unveiling counted. It never counts anything itself:
// every number comes from the unveiling's own result.
class RevealCard
{
public:
    RevealCard() = default;
    // scene: what the window showed around the face, in window pixels, its
    // top-left pixel at sceneOrigin of the window; partSizes: each part's
    // size there.
    RevealCard(const QImage &scene, QPoint sceneOrigin, const std::array<QSizeF, 4> &partSizes,
               const UnveilResult &result);

    bool isNull() const { return m_scene.isNull(); }
    const UnveilResult &result() const { return m_result; }
    const QImage &scene() const { return m_scene; }
    QPoint sceneOrigin() const { return m_sceneOrigin; }

    // Who played it and on which face, for the card's heading and its file name.
    QString player;
    QString faceName;
    QDateTime date;
    // The blind attempt that ended in this card, to be watched again.
    std::shared_ptr<const RoundReplay> replay;

    // The numbers in the card's table, one a line: the four parts, the
    // total and the score.
    QStringList numberLines() const;

    // Where the scene and, on it, part i's true place and landing lie on
    // the rendered card.
    QRect sceneRect() const;
    QRectF targetRect(int part) const;
    QRectF placedRect(int part) const;

    static const std::array<QColor, 4> &partColours();

    QImage render() const;
    QImage thumbnail(int width) const;

private:
    QPointF onCard(QPointF window) const;
    QSize cardSize() const;

    QImage m_scene;
    QPoint m_sceneOrigin;
    std::array<QSizeF, 4> m_partSizes {};
    UnveilResult m_result;
};
