#include "forms/accessibleimage.h"

#include <QWidget>

AccessibleImage::AccessibleImage(QWidget *picture)
    : QAccessibleWidget(picture, QAccessible::Graphic)
{
}

QString AccessibleImage::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return imageDescription();
    return QAccessibleWidget::text(t);
}

void *AccessibleImage::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::ImageInterface)
        return static_cast<QAccessibleImageInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString AccessibleImage::imageDescription() const
{
    // A control's own name ("imgKao") means nothing to a player: a picture
    // nobody described stays without a name.
    const QString name = widget()->accessibleName();
    return name == widget()->objectName() ? QString() : name;
}

QSize AccessibleImage::imageSize() const
{
    return widget()->size();
}

QPoint AccessibleImage::imagePosition() const
{
    return widget()->mapToGlobal(QPoint(0, 0));
}
