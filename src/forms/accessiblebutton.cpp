#include "forms/accessiblebutton.h"

#include "forms/buttoncontrol.h"

#include <QPointer>
#include <QTimer>

AccessibleButton::AccessibleButton(ButtonControl *button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

ButtonControl *AccessibleButton::button() const
{
    return static_cast<ButtonControl *>(widget());
}

QString AccessibleButton::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return button()->caption();
    return QAccessibleWidget::text(t);
}

QStringList AccessibleButton::actionNames() const
{
    return QStringList { pressAction() } + QAccessibleWidget::actionNames();
}

void AccessibleButton::doAction(const QString &actionName)
{
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // Clicked once the reader's request has been answered: a handler may run
    // for seconds (the sleigh flies inside the unveil click), and the reader
    // would wait for its answer all that time.
    QPointer<ButtonControl> target = button();
    QTimer::singleShot(0, target, [target]() {
        if (target && target->isEnabled() && target->isVisible())
            emit target->clicked();
    });
}
