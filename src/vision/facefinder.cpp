#include "vision/facefinder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>
#include <mutex>

namespace {

QString modulePath()
{
    return QCoreApplication::instance() ? FaceFinder::modulePathFor(QCoreApplication::applicationDirPath())
                                        : QString();
}

// Opened once for the whole run, by the first finder made.
MakeFaceSearch openModule()
{
    static std::once_flag once;
    static MakeFaceSearch make = nullptr;
    std::call_once(once, []() {
        static QLibrary module;
        const QString path = modulePath();
        if (path.isEmpty())
            return;
        module.setFileName(path);
        if (!module.load()) {
            std::fprintf(stderr, "voduz: the face finder could not be opened: %s\n",
                         qPrintable(module.errorString()));
            return;
        }
        make = reinterpret_cast<MakeFaceSearch>(module.resolve(MakeFaceSearchSymbol));
        if (!make)
            std::fprintf(stderr, "voduz: %s is not the game's face finder\n", qPrintable(module.fileName()));
    });
    return make;
}

}

QString FaceFinder::systemCascadeFolder()
{
    return QStringLiteral("/usr/share/opencv4/haarcascades");
}

bool FaceFinder::cascadesPresent(const QString &folder)
{
    return QFileInfo(folder + QStringLiteral("/haarcascade_frontalface_default.xml")).isFile()
        && QFileInfo(folder + QStringLiteral("/haarcascade_eye.xml")).isFile();
}

QString FaceFinder::modulePathFor(const QString &programFolder)
{
    const QString name = QStringLiteral(VODUZ_FACESEARCH_MODULE_NAME);
    const QString program = QDir::cleanPath(programFolder);
    if (QFileInfo(program + QLatin1Char('/') + name).isFile())
        return program + QLatin1Char('/') + name;
    if (program.startsWith(QDir::cleanPath(QStringLiteral(VODUZ_BUILD_TREE)) + QLatin1Char('/')))
        return QStringLiteral(VODUZ_FACESEARCH_BUILD_DIR "/") + name;
    return QDir::cleanPath(program + QStringLiteral("/" VODUZ_FACESEARCH_FROM_PROGRAM "/") + name);
}

bool FaceFinder::installed()
{
    const QString path = modulePath();
    return !path.isEmpty() && QFileInfo(path).isFile();
}

FaceFinder::FaceFinder(const QString &folder)
{
    if (const MakeFaceSearch make = openModule())
        m.reset(make(folder));
}

FaceFinder::~FaceFinder() = default;

bool FaceFinder::available() const
{
    return m && m->available();
}

std::optional<QRect> FaceFinder::findFace(const QImage &picture) const
{
    return available() ? m->findFace(picture) : std::nullopt;
}

PartProposals FaceFinder::findParts(const QImage &picture, const std::optional<QRect> &knownFace) const
{
    return available() ? m->findParts(picture, knownFace) : PartProposals();
}
