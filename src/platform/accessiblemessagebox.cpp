/*
 * Once installFactory() has run, Qt asks the factory for a box's interface, whose text() reads the
 * box afresh at each query.
 */
#include "platform/accessiblemessagebox.h"

#include "platform/gamemessagebox.h"

namespace {

QAccessibleInterface *messageBoxFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("GameMessageBox") && object && object->isWidgetType())
        return new AccessibleMessageBox(static_cast<GameMessageBox *>(object));
    // Null declines the object, leaving Qt to try other factories and base class names.
    return nullptr;
}

}

AccessibleMessageBox::AccessibleMessageBox(GameMessageBox *box)
    : QAccessibleWidget(box, QAccessible::AlertMessage)
{
}

QString AccessibleMessageBox::text(QAccessible::Text t) const
{
    // The cast holds because the constructor takes nothing but a GameMessageBox.
    const auto *box = static_cast<const GameMessageBox *>(widget());
    switch (t) {
    case QAccessible::Name:
        return box->accessibleName().isEmpty() ? box->windowTitle() : box->accessibleName();
    case QAccessible::Value:
        return box->plainText();
    default:
        return QAccessibleWidget::text(t);
    }
}

void AccessibleMessageBox::installFactory()
{
    static bool installed = false;
    // Each new box calls this, so later calls end here.
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(messageBoxFactory);
}
