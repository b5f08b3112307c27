#pragma once

#include <QAccessibleWidget>

class ButtonControl;

// A game button as assistive technologies see it: a push button named by
// its caption, whose press action clicks it as the space bar does.
class AccessibleButton : public QAccessibleWidget
{
public:
    explicit AccessibleButton(ButtonControl *button);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    ButtonControl *button() const;
};
