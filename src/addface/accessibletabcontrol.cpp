#include "addface/accessibletabcontrol.h"

AccessibleTabControl::AccessibleTabControl(QWidget *tabs)
    : QAccessibleWidget(tabs, QAccessible::PageTabList)
{
}

QString AccessibleTabControl::text(QAccessible::Text t) const
{
    // The tabs speak for themselves; the control's own name ("SSTab1") is
    // nothing to read out.
    if (t == QAccessible::Name)
        return QString();
    return QAccessibleWidget::text(t);
}
