#pragma once

#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

struct GameContext;
class ImageControl;
class QMainWindow;

// Puts pictures of the application folder into the window's controls. A
// picture that cannot be loaded leaves its control empty, never showing the
// face that was there before, and the player learns which file it was.
class FacePictures
{
public:
    // Previews go into faceImage; a missing picture is told over `window`.
    FacePictures(GameContext &context, QMainWindow *window, ImageControl *faceImage);

    // A face's preview in faceImage; a missing one is told once per run, so
    // that cycling through the faces does not nag.
    void showPreview(const QString &path);
    // Start-up's pictures and the result scenes': empty when missing.
    void showQuietly(ImageControl *control, const QString &path);

    // The blank face and the four parts of a face about to be played, or
    // nothing (after telling the player every file that failed) when any of
    // them cannot be loaded.
    struct Face
    {
        QImage blank;
        std::array<QImage, 4> parts;
    };
    std::optional<Face> loadFace(const QString &blank, const std::array<QString, 4> &parts);

private:
    void tell(const QStringList &paths);

    GameContext &m;
    QMainWindow *m_window;
    ImageControl *m_faceImage;
    QSet<QString> m_told;
};
