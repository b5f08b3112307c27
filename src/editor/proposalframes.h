#pragma once

#include <QRect>
#include <QWidget>

#include <array>

class PictureBox;

// The parts the game found, framed over the face canvas. It lies on top of
// the canvas without being part of its drawing: the colours a press reads
// and the blank face that is saved never contain a frame, and a click goes
// through to the canvas. It follows the canvas when the window scales the
// scene, and its dashes are drawn at the scene's scale.
class ProposalFrames : public QWidget
{
    Q_OBJECT
public:
    explicit ProposalFrames(PictureBox *canvas);

    // Frames in the canvas picture's pixels, in part order.
    void showFrames(const std::array<QRect, 4> &parts);
    void clear();
    bool showing() const { return m_showing; }
    const std::array<QRect, 4> &frames() const { return m_parts; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Over the canvas's picture, inside its border, where the scene shows it.
    void place();

    PictureBox *m_canvas;
    std::array<QRect, 4> m_parts {};
    bool m_showing = false;
};
