#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class NameComboBox;
class QListView;

// One name of the name box's list: a list item read by its name, selected
// when it is the list's current row, and chosen by its press action as by
// a click on it.
class AccessibleNameRow : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    AccessibleNameRow(QListView *view, NameComboBox *box, int row);

    int row() const { return m_row; }

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    bool current() const;

    QPointer<QListView> m_view;
    QPointer<NameComboBox> m_box;
    int m_row;
};
