#include "addface/addfaceaccessibility.h"

#include "addface/accessiblenamecombobox.h"
#include "addface/accessiblenamelist.h"
#include "addface/accessibletabcontrol.h"
#include "addface/accessibletabpage.h"
#include "addface/addfacecontrols.h"
#include "addface/addfacetexts.h"
#include "addface/namecombobox.h"
#include "addface/tabcontrol.h"
#include "addface/wraplabel.h"
#include "forms/accessiblelabel.h"
#include "forms/buttoncontrol.h"
#include "forms/imagecontrol.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListView>

namespace AddFaceAccessibility {

namespace {

QAccessibleInterface *addFaceFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("TabControl"))
        return new AccessibleTabControl(widget);
    if (className == QLatin1String("NameComboBox"))
        return new AccessibleNameComboBox(static_cast<NameComboBox *>(widget));
    // The name box's list: a plain list view in the box's pop-up.
    if (className == QLatin1String("QListView")) {
        QWidget *popup = widget->parentWidget();
        if (auto *box = qobject_cast<NameComboBox *>(popup ? popup->parentWidget() : nullptr))
            return new AccessibleNameList(static_cast<QListView *>(widget), box);
    }
    if (className == QLatin1String("WrapLabel")) {
        auto *label = static_cast<WrapLabel *>(widget);
        return new AccessibleLabel(label, [label]() { return label->caption(); });
    }
    // A tab's page is a plain widget, known by its place: every plain child
    // of the tab control is one of its pages. (Its interface is made as the
    // page is named, before the control has listed it.)
    if (className == QLatin1String("QWidget") && widget->metaObject() == &QWidget::staticMetaObject) {
        if (auto *tabs = qobject_cast<TabControl *>(widget->parentWidget()))
            return new AccessibleTabPage(widget, tabs);
    }
    return nullptr;
}

}

void installFactory()
{
    QAccessible::installFactory(addFaceFactory);
}

void describe(AddFaceControls &c)
{
    const QString faceName = QCoreApplication::translate("AddFaceAccessibility", "顔の名前");
    c.nameCombo->setAccessibleName(faceName);
    c.nameCombo->editor()->setAccessibleName(faceName);
    for (size_t i = 0; i < c.previews.size(); ++i) {
        c.previews[i]->setAccessibleName(AddFaceTexts::TabCaptions[i]);
        c.pathBoxes[i]->setAccessibleName(AddFaceTexts::CaptionFileName);
    }
}

}
