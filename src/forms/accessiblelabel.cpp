/*
 * Presents a label as read-only static text, calling the supplied caption function whenever the
 * name is asked for, so that the current caption is reported.
 */
#include "forms/accessiblelabel.h"

#include "platform/textlines.h"

#include <QWidget>

AccessibleLabel::AccessibleLabel(QWidget *label, std::function<QString()> caption)
    : QAccessibleWidget(label, QAccessible::StaticText)
    , m_caption(std::move(caption))
{
}

QString AccessibleLabel::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return TextLines::shown(m_caption());
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleLabel::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    return s;
}
