/*
 * Hands each search on to a detector that lives in a separately opened module, and answers with an
 * empty result when there is none. A finder made from a folder works out the module's path, has
 * the module checked and loaded, and calls the factory found in it for the search it then owns.
 * The table of opened modules is shared by the finders of the process and guarded by a mutex; it
 * remembers failures as well as successes.
 */
#include "vision/facefinder.h"

#include "vision/modulefile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <map>
#include <mutex>

namespace {

// Empty without an application object, since the program's folder is not known before one exists.
// The constructor and installed() both take an empty path as no module.
QString modulePath()
{
    return QCoreApplication::instance() ? FaceFinder::modulePathFor(QCoreApplication::applicationDirPath())
                                        : QString();
}

// Each module is opened once for the whole run, by the first finder that
// asks for it; one that cannot be opened is not tried again.
MakeFaceSearch openModule(const QString &path)
{
    static std::mutex lock;
    static std::map<QString, MakeFaceSearch> opened;
    // Held through the load as well, so a second finder asking meanwhile waits and then gets the
    // first one's result.
    std::lock_guard held(lock);
    const auto known = opened.find(path);
    if (known != opened.end())
        return known->second;
    // The entry is made at once, holding null, so each early return below leaves a remembered
    // failure and its warning is given once. The reference stays good because a map does not move
    // its elements.
    MakeFaceSearch &make = opened[path];
    QString why;
    if (!QFileInfo(path).isFile()) {
        qWarning().noquote() << QStringLiteral("voduz: the face finder is unavailable: %1 is missing").arg(path);
        return make;
    }
    if (!ModuleFile::isWhole(path, &why)) {
        qWarning().noquote() << QStringLiteral("voduz: the face finder is unavailable: %1").arg(why);
        return make;
    }
    // Never unloaded: searches given up on may still be running in it.
    auto *module = new QLibrary(path);
    if (!module->load()) {
        qWarning().noquote() << QStringLiteral("voduz: the face finder could not be opened: %1").arg(module->errorString());
        return make;
    }
    make = reinterpret_cast<MakeFaceSearch>(module->resolve(MakeFaceSearchSymbol));
    if (!make)
        qWarning().noquote() << QStringLiteral("voduz: %1 is not the game's face finder").arg(path);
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
    // The slash keeps a sibling folder out: with a build tree /src/game, a program in
    // /src/game-old does not match.
    if (program.startsWith(QDir::cleanPath(QStringLiteral(VODUZ_BUILD_TREE)) + QLatin1Char('/')))
        return QStringLiteral(VODUZ_FACESEARCH_BUILD_DIR "/") + name;
    return QDir::cleanPath(program + QStringLiteral("/" VODUZ_FACESEARCH_FROM_PROGRAM "/") + name);
}

bool FaceFinder::installed()
{
    const QString path = modulePath();
    return !path.isEmpty() && QFileInfo(path).isFile();
}

FaceFinder::FaceFinder(const QString &folder) : FaceFinder(folder, modulePath()) { }

FaceFinder::FaceFinder(const QString &folder, const QString &modulePath)
{
    if (modulePath.isEmpty())
        return;
    // A null factory leaves m null, which the methods below answer with empty results.
    if (const MakeFaceSearch make = openModule(modulePath))
        m.reset(make(folder));
}

FaceFinder::FaceFinder(std::unique_ptr<FaceSearch> search) : m(std::move(search)) { }

FaceFinder::~FaceFinder() = default;

bool FaceFinder::available() const
{
    return m && m->available();
}

std::optional<QRect> FaceFinder::findFace(const QImage &picture, const std::atomic_bool *stop) const
{
    return available() ? m->findFace(picture, stop) : std::nullopt;
}

std::vector<QRect> FaceFinder::findFaces(const QImage &picture, const std::atomic_bool *stop) const
{
    return available() ? m->findFaces(picture, stop) : std::vector<QRect>();
}

QImage FaceFinder::fillHoles(const QImage &picture, const std::vector<QRect> &holes) const
{
    // Tests m and not available(), so a finder whose cascades could not be read still paints.
    return m ? m->fillHoles(picture, holes) : QImage();
}

PartProposals FaceFinder::findParts(const QImage &picture, const std::optional<QRect> &knownFace,
                                    const std::atomic_bool *stop) const
{
    return available() ? m->findParts(picture, knownFace, stop) : PartProposals();
}
