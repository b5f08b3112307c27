#pragma once

#include "forms/formcontrol.h"

// The 目隠し of a harder party: a stage curtain over the face during the
// blind attempt, leaving only its frame in sight. It only hides: pointers,
// drags and drops pass through it to the face below. A control of the
// scene, so that it covers the face at any window size.
class FaceCurtain : public FormControl
{
    Q_OBJECT
public:
    // How much of the face's edge stays in sight all round, in game pixels.
    static constexpr int Frame = 6;

    explicit FaceCurtain(QWidget *surface);

    // Covers this face area (in the game's pixels) but its frame.
    void cover(const QRect &face);

protected:
    void paintEvent(QPaintEvent *event) override;
};
