#pragma once

#include <QWidget>

// The 目隠し of a harder party: a stage curtain over the face during the
// blind attempt, leaving only its frame in sight. It only hides: pointers,
// drags and drops pass through it to the face below.
class FaceCurtain : public QWidget
{
    Q_OBJECT
public:
    // How much of the face's edge stays in sight all round.
    static constexpr int Frame = 6;

    explicit FaceCurtain(QWidget *surface);

    // Covers this face area (in the surface's pixels) but its frame.
    void cover(const QRect &face);

protected:
    void paintEvent(QPaintEvent *event) override;
};
