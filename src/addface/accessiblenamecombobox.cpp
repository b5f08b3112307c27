/*
 * Presents the name box to assistive technologies by adding one child, the drop-down list, to what
 * the stock widget interface reports. childCount(), child() and indexOfChild() share one
 * numbering, in which the list sits at the index equal to the base class's own child count, so the
 * three have to change together. The expanded state and the menu action both ask the box whether
 * its list is down; nothing is cached here.
 */
#include "addface/accessiblenamecombobox.h"

#include "addface/namecombobox.h"
#include "forms/accessibility.h"

#include <QListView>

AccessibleNameComboBox::AccessibleNameComboBox(NameComboBox *box)
    : QAccessibleWidget(box, QAccessible::ComboBox)
{
}

NameComboBox *AccessibleNameComboBox::box() const
{
    return static_cast<NameComboBox *>(widget());
}

int AccessibleNameComboBox::childCount() const
{
    return QAccessibleWidget::childCount() + 1;
}

QAccessibleInterface *AccessibleNameComboBox::child(int index) const
{
    // The list lives in a pop-up window, which no widget lists as a child.
    if (index == QAccessibleWidget::childCount())
        return QAccessible::queryAccessibleInterface(box()->makeList());
    return QAccessibleWidget::child(index);
}

int AccessibleNameComboBox::indexOfChild(const QAccessibleInterface *child) const
{
    // Matched by the widget behind it. A null object has to be ruled out first, or it would equal
    // a null listView() and pass for the list.
    if (child && child->object() && child->object() == box()->listView())
        return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(child);
}

QString AccessibleNameComboBox::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return Accessibility::givenName(widget());
    case QAccessible::Value:
        return box()->text();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State AccessibleNameComboBox::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.expandable = true;
    s.expanded = box()->droppedDown();
    s.collapsed = !s.expanded;
    return s;
}

QStringList AccessibleNameComboBox::actionNames() const
{
    return QStringList { showMenuAction() } + QAccessibleWidget::actionNames();
}

void AccessibleNameComboBox::doAction(const QString &actionName)
{
    if (actionName == showMenuAction()) {
        // The action only opens: asked for while the list is down, it leaves it down.
        if (box()->isEnabled() && !box()->droppedDown())
            box()->dropDown();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}
