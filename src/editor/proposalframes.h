#pragma once

#include <QRect>
#include <QWidget>

#include <array>
#include <vector>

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

    // Frames in the canvas picture's pixels, in part order; with several
    // faces in the picture, each face framed too, the chosen one (whose
    // parts these are) drawn solid.
    void showFrames(const std::array<QRect, 4> &parts, const std::vector<QRect> &faces = {}, int chosen = 0);
    void clear();
    bool showing() const { return m_showing; }
    const std::array<QRect, 4> &frames() const { return m_parts; }
    const std::vector<QRect> &faceFrames() const { return m_faces; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Over the canvas's picture, inside its border, where the scene shows it.
    void place();

    PictureBox *m_canvas;
    std::array<QRect, 4> m_parts {};
    std::vector<QRect> m_faces;
    int m_chosen = 0;
    bool m_showing = false;
};
