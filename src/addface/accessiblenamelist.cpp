/*
 * Gives the drop-down list one child interface per model row, made on first request. child()
 * registers each new row with QAccessible and keeps its id in m_rows, so a later request for the
 * same row returns the same object. childAt() and focusChild() turn a screen point or the current
 * index into a row number and go through child() too.
 */
#include "addface/accessiblenamelist.h"

#include "addface/accessiblenamerow.h"
#include "addface/namecombobox.h"

#include <QAbstractItemModel>
#include <QListView>

AccessibleNameList::AccessibleNameList(QListView *view, NameComboBox *box)
    : QAccessibleWidget(view, QAccessible::List)
    , m_box(box)
{
}

AccessibleNameList::~AccessibleNameList()
{
    // Registered interfaces live until they are deleted by id, and a row has no QObject whose
    // destruction would do it.
    for (const QAccessible::Id id : std::as_const(m_rows))
        QAccessible::deleteAccessibleInterface(id);
}

QListView *AccessibleNameList::view() const
{
    return static_cast<QListView *>(widget());
}

QAccessibleInterface *AccessibleNameList::parent() const
{
    // The name box, not the pop-up window the list is shown in.
    return QAccessible::queryAccessibleInterface(m_box);
}

int AccessibleNameList::childCount() const
{
    return view()->model() ? view()->model()->rowCount() : 0;
}

QAccessibleInterface *AccessibleNameList::child(int index) const
{
    // The bound follows the model's present row count. A row cached while the list was longer is
    // refused after it shrinks, yet stays in m_rows and serves again if the list grows.
    if (index < 0 || index >= childCount())
        return nullptr;
    const auto known = m_rows.constFind(index);
    if (known != m_rows.constEnd())
        return QAccessible::accessibleInterface(*known);
    auto *row = new AccessibleNameRow(view(), m_box, index);
    m_rows.insert(index, QAccessible::registerAccessibleInterface(row));
    return row;
}

int AccessibleNameList::indexOfChild(const QAccessibleInterface *child) const
{
    // Other kinds of interface fail the cast, and rows of another list fail the parent test.
    const auto *row = dynamic_cast<const AccessibleNameRow *>(child);
    if (!row || row->parent() != this || row->row() >= childCount())
        return -1;
    return row->row();
}

QAccessibleInterface *AccessibleNameList::childAt(int x, int y) const
{
    // indexAt() works in viewport coordinates, while x and y are screen ones.
    const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface *AccessibleNameList::focusChild() const
{
    const QModelIndex current = view()->currentIndex();
    if (!view()->hasFocus() || !current.isValid())
        return nullptr;
    return child(current.row());
}

QString AccessibleNameList::text(QAccessible::Text t) const
{
    // Named as the box it belongs to.
    if (t == QAccessible::Name)
        return m_box->accessibleName();
    return QAccessibleWidget::text(t);
}
