#pragma once

#include <QAccessibleWidget>

class TabControl;

// One page of the tab control as assistive technologies see it: a page tab
// named by its caption and holding the page's controls, selected when it is
// the current one, and chosen by its press action as by a click on the
// caption. Every tab is there while the control is shown, though only the
// current page is.
class AccessibleTabPage : public QAccessibleWidget
{
public:
    AccessibleTabPage(QWidget *page, TabControl *tabs);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QRect rect() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    // Looked up when asked: the interface may be made while the tab control
    // is still adding its pages.
    int index() const;

    TabControl *m_tabs;
};
