#pragma once

#include <QAccessibleWidget>
#include <functional>

// A label as assistive technologies see it: its text is its caption, each
// line break (a lone CR in the game) read as a new line.
class AccessibleLabel : public QAccessibleWidget
{
public:
    AccessibleLabel(QWidget *label, std::function<QString()> caption);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

private:
    std::function<QString()> m_caption;
};
