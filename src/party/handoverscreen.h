#pragma once

#include "forms/formcontrol.h"

#include <QFont>

class FormSurface;
class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

// Between two players of a party: the whole game area says whose turn is
// next, and the round waits for that player's own click on はじめる, so the
// mouse and the keyboard change hands before anything can be dragged.
//
// A control of the scene: it covers the scene at any window size. Its frame
// is painted at the scene's scale; its text and button are real widgets, so
// they take fonts and measures at that scale instead, and stay sharp.
class HandOverScreen : public FormControl
{
    Q_OBJECT
public:
    explicit HandOverScreen(FormSurface *surface);

    // Shows the screen for this player over the whole scene, the start
    // button ready for the keyboard.
    void showFor(const QString &player);
    QString heading() const;
    QPushButton *startButton() const { return m_start; }

signals:
    void started();

protected:
    void paintEvent(QPaintEvent *event) override;
    void sceneScaleChanged() override;

private:
    void fitToScale();

    FormSurface *m_surface;
    QLabel *m_heading = nullptr;
    QLabel *m_hint = nullptr;
    QPushButton *m_start = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QSpacerItem *m_headingGap = nullptr;
    QSpacerItem *m_buttonGap = nullptr;
    QFont m_headingFont;
    QFont m_hintFont;
    QFont m_startFont;
};
