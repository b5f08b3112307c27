#pragma once

#include <QAccessibleWidget>

class NameComboBox;

// The name box with its list as assistive technologies see it: an editable
// combo box whose value is the name typed or chosen; its edit field is the
// editable text inside it.
class AccessibleNameComboBox : public QAccessibleWidget
{
public:
    explicit AccessibleNameComboBox(NameComboBox *box);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    NameComboBox *box() const;
};
