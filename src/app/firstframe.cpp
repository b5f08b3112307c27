/*
 * The first paint and a fallback timer both lead to announce(), where a flag lets the signal out
 * once.
 */
#include "app/firstframe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

FirstFrame::FirstFrame(QWidget *watched, QObject *parent)
    : QObject(parent)
    , m_watched(watched)
{
    watched->installEventFilter(this);
    QTimer::singleShot(FallbackMs, this, &FirstFrame::announce);
}

bool FirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watched && event->type() == QEvent::Paint) {
        // Later paints must not start further settle timers.
        m_watched->removeEventFilter(this);
        QTimer::singleShot(SettleMs, this, &FirstFrame::announce);
    }
    // The paint is only observed; the widget must still receive it.
    return false;
}

void FirstFrame::announce()
{
    if (m_announced)
        return;
    m_announced = true;
    m_watched->removeEventFilter(this);
    emit shown();
}
