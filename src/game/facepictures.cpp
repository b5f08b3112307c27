/*
 * Loads pictures from files into controls, or into a Face for a round, and gathers failures into
 * one message box. showQuietly swallows a failure, while showPreview remembers each path it has
 * reported.
 */
#include "game/facepictures.h"

#include "forms/imagecontrol.h"
#include "forms/picture.h"
#include "game/gamestate.h"
#include "game/gametexts.h"
#include "platform/messagebox.h"
#include "platform/platform.h"

#include <QMainWindow>

FacePictures::FacePictures(GameContext &context, QMainWindow *window, ImageControl *faceImage)
    : m(context)
    , m_window(window)
    , m_faceImage(faceImage)
{
}

void FacePictures::tell(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    m.platform.messageBox.show(m_window, GameTexts::lines(GameTexts::PictureMissing, GameTexts::lines(paths)));
}

void FacePictures::showQuietly(ImageControl *control, const QString &path)
{
    if (!control->loadPicture(path))
        control->setPicture(QImage());
}

void FacePictures::showPreview(const QString &path)
{
    if (m_faceImage->loadPicture(path))
        return;
    m_faceImage->setPicture(QImage());
    if (m_told.contains(path))
        return;
    // Remembered before the box opens, so a preview of the same path asked for while the box is up
    // stays silent.
    m_told.insert(path);
    tell({ path });
}

std::optional<FacePictures::Face> FacePictures::loadFace(const QString &blank, const std::array<QString, 4> &parts)
{
    Face face;
    QStringList failed;
    auto load = [&failed](const QString &path, QImage &into) {
        // A failure is noted and loading goes on, so with two bad files out of five one message
        // names both.
        if (std::optional<QImage> image = Picture::load(path))
            into = *image;
        else
            failed << path;
    };
    load(blank, face.blank);
    for (size_t i = 0; i < 4; ++i)
        load(parts[i], face.parts[i]);
    if (!failed.isEmpty()) {
        tell(failed);
        return std::nullopt;
    }
    return face;
}
