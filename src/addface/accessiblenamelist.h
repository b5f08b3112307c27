#pragma once

#include <QAccessibleWidget>
#include <QHash>

class NameComboBox;
class QListView;

// The name box's drop-down list as assistive technologies see it: a list of
// the catalogued names, one list item per name, inside the name box (its
// window is a pop-up, which the application's windows leave out). Rows are
// made as a reader asks for them: a catalogue may list thousands.
class AccessibleNameList : public QAccessibleWidget
{
public:
    AccessibleNameList(QListView *view, NameComboBox *box);
    ~AccessibleNameList() override;

    QAccessibleInterface *parent() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    QString text(QAccessible::Text t) const override;

    QListView *view() const;

private:
    NameComboBox *m_box;
    mutable QHash<int, QAccessible::Id> m_rows;
};
