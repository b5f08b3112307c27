#pragma once

#include <QAccessibleWidget>

// The six-tab control as assistive technologies see it: a list of page
// tabs, whose children are its pages (see AccessibleTabPage).
class AccessibleTabControl : public QAccessibleWidget
{
public:
    explicit AccessibleTabControl(QWidget *tabs);

    QString text(QAccessible::Text t) const override;
};
