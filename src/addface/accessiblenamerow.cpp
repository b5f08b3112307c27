/*
 * Represents one row of the name list as a childless list item. It stores only a row number and
 * guarded pointers to the view and the box, and looks up text, rectangle and state in the view on
 * each call, so a refilled list shows through without any update. isValid() guards these lookups
 * and the press action, which hands the row to the box.
 */
#include "addface/accessiblenamerow.h"

#include "addface/namecombobox.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QListView>
#include <QWindow>

AccessibleNameRow::AccessibleNameRow(QListView *view, NameComboBox *box, int row)
    : m_view(view)
    , m_box(box)
    , m_row(row)
{
}

bool AccessibleNameRow::isValid() const
{
    // The guarded pointers turn null when the view or the box is destroyed, and a row number can
    // outlive its row: row 7 is invalid once the model holds 7 rows or fewer.
    return m_view && m_box && m_view->model() && m_row < m_view->model()->rowCount();
}

QObject *AccessibleNameRow::object() const
{
    // There is no QObject per row, so the list has to keep track of its rows by registered id.
    return nullptr;
}

QWindow *AccessibleNameRow::window() const
{
    // The handle is null until the pop-up has a native window.
    return m_view ? m_view->window()->windowHandle() : nullptr;
}

QAccessibleInterface *AccessibleNameRow::parent() const
{
    return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
}

QAccessibleInterface *AccessibleNameRow::child(int) const
{
    return nullptr;
}

int AccessibleNameRow::childCount() const
{
    return 0;
}

int AccessibleNameRow::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *AccessibleNameRow::childAt(int, int) const
{
    return nullptr;
}

QString AccessibleNameRow::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return QString();
    return m_view->model()->index(m_row, 0).data(Qt::DisplayRole).toString();
}

void AccessibleNameRow::setText(QAccessible::Text, const QString &)
{
    // The names come from the catalogue; the list does not edit them.
}

QRect AccessibleNameRow::rect() const
{
    if (!isValid())
        return QRect();
    // visualRect() is relative to the viewport, so only the corner needs mapping to the screen;
    // the size stays.
    const QRect shown = m_view->visualRect(m_view->model()->index(m_row, 0));
    return QRect(m_view->viewport()->mapToGlobal(shown.topLeft()), shown.size());
}

QAccessible::Role AccessibleNameRow::role() const
{
    return QAccessible::ListItem;
}

bool AccessibleNameRow::current() const
{
    // Without a current index row() gives -1, which equals no row number that the list hands out.
    return isValid() && m_view->currentIndex().row() == m_row;
}

QAccessible::State AccessibleNameRow::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    s.selectable = true;
    s.focusable = true;
    const QModelIndex index = m_view->model()->index(m_row, 0);
    s.selected = m_view->selectionModel() && m_view->selectionModel()->isSelected(index);
    s.focused = current() && m_view->hasFocus();
    s.active = s.focused;
    s.invisible = !m_view->isVisible();
    // A visible list can still have this row scrolled out of its viewport; that counts as
    // off-screen but not as invisible.
    s.offscreen = s.invisible || !m_view->viewport()->rect().intersects(m_view->visualRect(index));
    return s;
}

void *AccessibleNameRow::interface_cast(QAccessible::InterfaceType type)
{
    // Callers find the press action through this cast. The static_cast matters because the action
    // interface is a second base class, at another address than the first.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList AccessibleNameRow::actionNames() const
{
    return { pressAction() };
}

void AccessibleNameRow::doAction(const QString &actionName)
{
    // isValid() comes before the box is used, since it also proves that m_box is not null.
    if (actionName == pressAction() && isValid() && m_box->isEnabled())
        m_box->chooseFromList(m_row);
}

QStringList AccessibleNameRow::keyBindingsForAction(const QString &) const
{
    return {};
}
