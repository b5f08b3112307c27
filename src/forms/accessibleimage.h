#pragma once

#include <QAccessibleWidget>

// A picture (an image control or a picture box) as assistive technologies
// see it: an image with a short description of what it shows, set by the
// window that places it (the face, an eye, the sleigh).
class AccessibleImage : public QAccessibleWidget, public QAccessibleImageInterface
{
public:
    explicit AccessibleImage(QWidget *picture);

    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    QString imageDescription() const override;
    QSize imageSize() const override;
    QPoint imagePosition() const override;
};
