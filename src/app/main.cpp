#include "addface/addfaceaccessibility.h"
#include "app/mainwindow.h"
#include "forms/accessibility.h"
#include "forms/picture.h"
#include "game/game.h"
#include "media/systemmedia.h"
#include "platform/appfolder.h"
#include "platform/writewhole.h"
#include "platform/clock.h"
#include "platform/commondialog.h"
#include "platform/display.h"
#include "platform/helpviewer.h"
#include "platform/language.h"
#include "platform/messagebox.h"
#include "platform/savefilechooser.h"
#include "platform/platform.h"
#include "state/datafiles.h"
#include "state/faceregistration.h"
#include "state/gamefiles.h"
#include "state/session.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt would abort with an obscure plugin error and advice
// to reinstall; say what is wrong and how to run the game anyway.
bool displayAvailable()
{
    const DisplayProbe::Result display = DisplayProbe::probe();
    if (display.available)
        return true;
    std::fprintf(stderr,
                 "voduz: no display could be opened (%s).\n"
                 "voduz needs a graphical session. On a machine without a screen, run it under a\n"
                 "virtual X server:  xvfb-run -a -s \"-screen 0 1024x768x24\" build/game/voduz\n",
                 qPrintable(display.reason));
    return false;
}

}

int main(int argc, char **argv)
{
    if (!displayAvailable())
        return 2;
    QApplication app(argc, argv);
    Accessibility::installFormsFactory();
    AddFaceAccessibility::installFactory();
    // Named before the folder is chosen: the per-user data folder is named
    // after the application.
    QApplication::setApplicationName(QStringLiteral("voduz"));
    // Before any window: every text the windows take is made in the
    // language chosen here.
    Language::install(Language::choose(QCoreApplication::arguments(),
                                       [](const char *name) { return qEnvironmentVariable(name); }));
    const AppFolderPaths::ChosenFolder chosen = AppFolderPaths::applicationFolderInUse();
    for (const QString &problem : chosen.problems)
        std::fprintf(stderr, "voduz: %s\n", qPrintable(problem));
    const QString folder = chosen.folder;
    // What a game stopped in the middle of a save left: temporaries of the
    // game's own files, and the pictures of a registration cut short.
    WholeFile::removeLeftovers(folder.isEmpty() ? QStringLiteral("/") : folder, GameFiles::writtenByGame);
    FaceRegistration::clearInterrupted(folder);
    // The pictures of the first frame are decoded while the window is built,
    // then the face's pointer, which follows the first frame. (Decoding an
    // icon paints, so not before the application exists.)
    QStringList firstFrame { QStringLiteral(":/builtin/backdrop.png"), folder + SampleFaces::StartupBlank };
    for (const QString &part : SampleFaces::All[0].parts)
        firstFrame << folder + part;
    firstFrame << QStringLiteral(":/builtin/kao-cursor.ico");
    Picture::prefetch(firstFrame);

    QtMessageBoxService messageBox;
    QtFileChooser fileChooser;
    QtSaveFileChooser saveFileChooser;
    QtHelpViewer help;
    SteadyTickSource ticks;
    ClockRandomSource random;
    SystemMedia media(true);

    Platform platform { messageBox, fileChooser, saveFileChooser, help, ticks, random, media };

    Session session(AppFolderPaths::withoutTrailingSeparator(folder));
    session.noPerUserFolder = chosen.noWritableFolder;
    MainWindow window(platform, session);
    // The soundfont's loading (about 130 ms of work on a second thread)
    // waits for the first frame to be on the screen; the music begins a
    // moment later, during the title.
    QObject::connect(&window, &MainWindow::firstFrameShown, &window, [&media]() { media.startLoading(); });
    window.start();
    return app.exec();
}
