#pragma once

#include "forms/formcontrol.h"

#include <QImage>

// A lightweight picture control: shows its picture at its own size (the
// control sizes itself) or stretched to the control, with an optional
// one-pixel border around it.
class ImageControl : public FormControl
{
    Q_OBJECT
public:
    ImageControl(const QString &name, QWidget *parent, bool border = false, bool stretch = false);

    static constexpr int BorderWidth = 1;

    // Loads the picture at path; false (and nothing changes) on failure.
    bool loadPicture(const QString &path);
    void setPicture(const QImage &picture);
    // A picture that is read only when the control is first shown (or its
    // picture is asked for): pictures of later scenes cost nothing at start.
    void setPictureFile(const QString &path);
    const QImage &picture() const;
    // Which load gave the current picture: identifies pictures loaded
    // separately even when their pixels are equal.
    quint64 pictureId() const { return m_pictureId; }
    // Where the picture's top-left pixel lies inside the control: events
    // still count from the control's corner, but the picture starts inside
    // the border.
    QPoint pictureOrigin() const { return m_border ? QPoint(BorderWidth, BorderWidth) : QPoint(0, 0); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void loadPending() const;

    mutable QString m_pendingFile;
    QImage m_picture;
    quint64 m_pictureId = 0;
    bool m_border;
    bool m_stretch;
};
