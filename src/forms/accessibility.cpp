/*
 * Gives Qt's accessibility layer an interface for each kind of forms control, chosen by class
 * name, and filters the names that those interfaces report.
 */
#include "forms/accessibility.h"

#include "forms/accessiblebutton.h"
#include "forms/accessibleimage.h"
#include "forms/accessiblelabel.h"
#include "forms/accessibletextbox.h"
#include "forms/buttoncontrol.h"
#include "forms/labelcontrol.h"

namespace Accessibility {

namespace {

QAccessibleInterface *formsFactory(const QString &className, QObject *object)
{
    // The casts below are unchecked, so anything that is not a widget leaves here; null tells Qt
    // that this factory has no interface for the object.
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("ButtonControl"))
        return new AccessibleButton(static_cast<ButtonControl *>(widget));
    if (className == QLatin1String("LabelControl")) {
        auto *label = static_cast<LabelControl *>(widget);
        // Reads the caption at each query, so a changed caption needs no new interface.
        return new AccessibleLabel(label, [label]() { return label->caption(); });
    }
    if (className == QLatin1String("ImageControl") || className == QLatin1String("PictureBox"))
        return new AccessibleImage(widget);
    if (className == QLatin1String("TextBoxControl"))
        return new AccessibleTextBox(static_cast<TextBoxControl *>(widget));
    return nullptr;
}

}

QString givenName(const QWidget *widget)
{
    const QString name = widget->accessibleName();
    // An accessible name that merely repeats the object name counts as none.
    return name == widget->objectName() ? QString() : name;
}

void installFormsFactory()
{
    QAccessible::installFactory(formsFactory);
}

}
