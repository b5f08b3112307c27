#pragma once

#include "forms/formcontrol.h"

// The strip under the game's buttons that says, through a party, whose turn
// it is and who plays next. Clicks and drops go through it to the window.
// A control of the scene, so that it keeps its place and size over the
// scene at any window size.
class PartyBanner : public FormControl
{
    Q_OBJECT
public:
    // Under the buttons and above the guidance text, clear of the face, the
    // parts and the score.
    static constexpr QRect Place { 4, 355, 392, 21 };

    explicit PartyBanner(QWidget *surface);

    QString text() const { return m_text; }
    void setText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};
