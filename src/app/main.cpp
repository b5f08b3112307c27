#include "app/form1.h"
#include "game/game.h"
#include "media/systemmedia.h"
#include "platform/appfolder.h"
#include "platform/clock.h"
#include "platform/commondialog.h"
#include "platform/helpviewer.h"
#include "platform/messagebox.h"
#include "platform/platform.h"
#include "state/runstate.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt would only print an obscure plugin error; say what
// is wrong and how to run the game anyway.
bool displayAvailable()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return true;
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
#else
    return true;
#endif
}

}

int main(int argc, char **argv)
{
    if (!displayAvailable()) {
        std::fprintf(stderr,
                     "voduz: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "voduz needs a graphical session. On a machine without a screen, run it under a\n"
                     "virtual X server:  xvfb-run -a -s \"-screen 0 1024x768x24\" build/game/voduz\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("voduz"));

    QtMessageBoxService messageBox;
    QtFileChooser fileChooser;
    QtHelpViewer help;
    SteadyTickSource ticks;
    ClockRandomSource random;
    std::unique_ptr<MediaCommands> media = createSystemMedia();

    Platform platform;
    platform.appFolder = AppFolderPaths::applicationFolder();
    platform.messageBox = &messageBox;
    platform.fileChooser = &fileChooser;
    platform.help = &help;
    platform.ticks = &ticks;
    platform.random = &random;
    platform.media = media.get();

    RunState run;
    Form1 window(platform, run);
    window.start();
    return app.exec();
}
