#pragma once

#include <QObject>

class QWidget;

// Tells, once, that a widget has painted its first frame: what the window
// does not need for that frame waits for this. A window that is never
// painted (started minimised) is told after FallbackMs all the same.
class FirstFrame : public QObject
{
    Q_OBJECT

public:
    static constexpr int FallbackMs = 1500;

    FirstFrame(QWidget *watched, QObject *parent);

signals:
    // Queued behind the paint, so the frame has been handed to the display.
    void shown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void announce();

    QWidget *m_watched;
    bool m_announced = false;
};
