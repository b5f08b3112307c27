/*
 * Presents a picture widget as a graphic whose name and image description are the same text, with
 * its size and screen position taken from the live widget.
 */
#include "forms/accessibleimage.h"
#include "forms/accessibility.h"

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
    // With two base classes, the cast to the image interface must come before the conversion to
    // void pointer, or the caller could get the wrong address.
    if (t == QAccessible::ImageInterface)
        return static_cast<QAccessibleImageInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString AccessibleImage::imageDescription() const
{
    return Accessibility::givenName(widget());
}

QSize AccessibleImage::imageSize() const
{
    return widget()->size();
}

QPoint AccessibleImage::imagePosition() const
{
    return widget()->mapToGlobal(QPoint(0, 0));
}
