#pragma once

#include <QAccessibleWidget>

class NameComboBox;

// The name box with its list as assistive technologies see it: an editable
// combo box whose value is the name typed or chosen; its edit field is the
// editable text inside it, and the list of catalogued names its last child.
class AccessibleNameComboBox : public QAccessibleWidget
{
public:
    explicit AccessibleNameComboBox(NameComboBox *box);

    // Its edit field and arrow, then the list of names.
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    NameComboBox *box() const;
};
