#pragma once

#include <QString>

// Each writer puts its files under assetsDir: built-in pictures in
// assetsDir/builtin, application-folder files in assetsDir/data.
// Both return 0 on success.
int writePictures(const QString &assetsDir);
int writeAudio(const QString &assetsDir);
