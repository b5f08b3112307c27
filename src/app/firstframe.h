#pragma once

#include <QObject>

class QWidget;

// Tells, once, that a widget's first frame is on the screen: what the
// window does not need for that frame waits for this. A window that is
// never painted (started minimised) is told after FallbackMs all the same.
class FirstFrame : public QObject
{
    Q_OBJECT

public:
    // After the paint, the display server (and a compositor) still has to
    // put the frame on the screen; work started at once would compete with
    // it for a small machine's cores.
    static constexpr int SettleMs = 200;
    static constexpr int FallbackMs = 1500;

    FirstFrame(QWidget *watched, QObject *parent);

signals:
    // SettleMs after the first paint.
    void shown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void announce();

    QWidget *m_watched;
    bool m_announced = false;
};
