/*
 * Runs the picture writers, the audio writers or both, chosen by the optional second argument;
 * results are OR-ed, so a failure in one set still lets the other run and gives a non-zero exit
 * code.
 */
#include "assetgen/assetgen.h"

#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

// Usage: assetgen <assets dir> [pictures|audio]
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: assetgen <assets dir> [pictures|audio]\n");
        return 2;
    }
    const QString dir = args.at(1);
    const QString what = args.size() > 2 ? args.at(2) : QString();
    int rc = 0;
    if (what.isEmpty() || what == QLatin1String("pictures"))
        rc |= writePictures(dir);
    if (what.isEmpty() || what == QLatin1String("audio"))
        rc |= writeAudio(dir);
    return rc;
}
