// The game's window enlarged to the whole screen (at least 1920 × 1080),
// through the real main window on the display it is given (bench/run.sh
// gives it a 1920 × 1080 Xvfb, then a 3840 × 2160 offscreen screen), with
// the real clock and fake sound:
// - a practice drag across the face: the time from each pointer move to
//   the repainted window, per step (display rate is 16.7 ms a frame);
// - a blind round's unveiling at full size: the process's CPU time over
//   the wall time of the flight (the sleigh's ten steps and the success
//   scene that follows, 1.5 s), music aside;
// - a resize from the game's own size to the full screen and back: the
//   time until the window has repainted at its new size.
// Prints the median and the slowest of each.
#include "app/mainwindow.h"
#include "forms/buttoncontrol.h"
#include "forms/dragmanager.h"
#include "forms/formsurface.h"
#include "forms/imagecontrol.h"
#include "game/game.h"
#include "game/unveiling.h"
#include "platform/clock.h"
#include "state/session.h"
#include "support/fakeplatform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double cpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void report(const QByteArray &what, std::vector<double> ms, const char *unit = "ms")
{
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const double p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    std::printf("%-52s median %7.2f %s   95th %7.2f %s   slowest %7.2f %s   (%zu)\n", what.constData(), median, unit, p95, unit,
                ms.back(), unit, ms.size());
}

// Every event the moment has produced, the repaint and its flush included.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The time spent painting, whatever widget paints.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;
    double paintMs = 0;
    bool notify(QObject *receiver, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return QApplication::notify(receiver, event);
        QElapsedTimer t;
        t.start();
        const bool done = QApplication::notify(receiver, event);
        paintMs += double(t.nsecsElapsed()) / 1e6;
        return done;
    }
};

// The same resize for a bare Qt window of the game's size: what the
// platform itself costs (a new backing store, the X server's answer).
double bareResize(const QSize &from, const QSize &to, int runs)
{
    QMainWindow bare;
    bare.setCentralWidget(new QWidget);
    bare.resize(from);
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare))
        return -1;
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        bare.resize(to);
        settle();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        bare.resize(from);
        settle();
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

struct Bench
{
    TestAppFolder folder;
    FakePlatform fake;
    SteadyTickSource clock;
    Platform platform { fake.messageBox, fake.fileChooser, fake.saveFileChooser, fake.help, clock, fake.random,
                        fake.media };
    Session session { folder.path() };
    MainWindow window { platform, session };
    const MainControls &c = window.controls();
    QSize screen;

    explicit Bench(const QSize &screenSize)
        : screen(screenSize)
    {
        window.start();
        c.musicTimer->stop();
        if (!QTest::qWaitForWindowExposed(&window))
            std::printf("the window was never shown\n");
        for (int i = 0; i < 8; ++i)
            window.game().onMusicTick();
        window.game().leaveTitle();
        settle();
    }

    QWindow *handle() { return window.windowHandle(); }
    QPoint inWindow(const QPointF &game)
    {
        return c.surface->mapTo(&window, c.surface->fit().toWindow(game).toPoint());
    }
    void click(FormControl *control)
    {
        QTest::mouseClick(handle(), Qt::LeftButton, {},
                          inWindow(QPointF(control->gameLeft() + control->gameWidth() / 2, control->gameTop() + control->gameHeight() / 2)));
        settle();
    }
    bool resizeTo(const QSize &size)
    {
        window.resize(size);
        return QTest::qWaitFor([&]() { return window.size() == size; }, 3000);
    }
};

}

int main(int argc, char **argv)
{
    TimedApplication app(argc, argv);
    // The window's remembered state stays out of the player's settings.
    QStandardPaths::setTestModeEnabled(true);
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1920, 1080);
    const QSize full(std::max(screen.width(), 1920), std::max(screen.height(), 1080));
    Bench g(full);
    std::printf("screen %d x %d, platform %s\n", screen.width(), screen.height(),
                qPrintable(QGuiApplication::platformName()));

    // ---- resize: own size -> full HD -> own size ----
    const QSize own = g.window.size();
    std::vector<double> grow, shrink;
    std::vector<double> whole, growPaint;
    for (int run = 0; run < 15; ++run) {
        QElapsedTimer t;
        t.start();
        app.paintMs = 0;
        g.window.resize(full);
        settle();
        grow.push_back(double(t.nsecsElapsed()) / 1e6);
        growPaint.push_back(app.paintMs);
        // The whole scene once more, as a frame that changes everywhere
        // (the flight's backdrop scroll) paints it.
        t.restart();
        g.c.surface->update();
        settle();
        whole.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        g.window.resize(own);
        settle();
        shrink.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const QByteArray size = QByteArray::number(full.width()) + " x " + QByteArray::number(full.height());
    report("resize to " + size + ", repainted", grow);
    report("  of which the game's painting", growPaint);
    std::printf("%-52s median %7.2f ms\n", "  a bare Qt window's same resize", bareResize(own, full, 9));
    report("the whole scene repainted at " + size, whole);
    report("resize back to own size, repainted", shrink);

    if (!g.resizeTo(full)) {
        std::printf("the window did not reach %d x %d\n", full.width(), full.height());
        return 1;
    }
    g.window.move(0, 0);
    settle();
    std::printf("scene scale %.3f, offset %.0f, %.0f\n", g.c.surface->fit().scale, g.c.surface->fit().offset.x(),
                g.c.surface->fit().offset.y());

    // ---- practice drags across the face at full size ----
    g.click(g.c.startButton);
    std::vector<double> steps;
    for (int drag = 0; drag < 4; ++drag) {
        ImageControl *part = g.c.rightEyeImage;
        const QPointF from(part->gameLeft() + part->gameWidth() / 2, part->gameTop() + part->gameHeight() / 2);
        QTest::mousePress(g.handle(), Qt::LeftButton, {}, g.inWindow(from));
        settle();
        const QPointF to(60 + 40 * drag, 200);
        const int n = 120;
        for (int i = 1; i <= n; ++i) {
            const QPointF at = from + (to - from) * (double(i) / n);
            QElapsedTimer t;
            t.start();
            QTest::mouseMove(g.handle(), g.inWindow(at));
            settle();
            steps.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        const bool pictureFollowed = g.c.drag->dragPicture()->isVisible()
            && g.c.drag->dragPicture()->geometry().contains(g.inWindow(to) - g.window.centralWidget()->pos());
        QTest::mouseRelease(g.handle(), Qt::LeftButton, {}, g.inWindow(to));
        settle();
        if (!pictureFollowed)
            std::printf("drag %d: the part did not follow the pointer\n", drag + 1);
    }
    report("practice drag, pointer move -> repainted window", steps);

    // ---- a blind round's flight at full size ----
    std::vector<double> flights;
    for (int round = 0; round < 3; ++round) {
        if (round > 0) {
            g.click(g.c.againButton);
            g.click(g.c.startButton);
        }
        g.click(g.c.modeButton);
        const std::array<ImageControl *, 4> parts { g.c.rightEyeImage, g.c.leftEyeImage, g.c.noseImage, g.c.mouthImage };
        static const int targets[4][2] = { { 102, 105 }, { 148, 109 }, { 123, 107 }, { 116, 156 } };
        for (size_t i = 0; i < 4; ++i) {
            const QPointF from(parts[i]->gameLeft() + parts[i]->gameWidth() / 2, parts[i]->gameTop() + 10);
            const QPointF to(g.c.faceImage->gameLeft() + targets[i][0] + int(parts[i]->gameWidth()) / 2,
                             g.c.faceImage->gameTop() + targets[i][1] + int(parts[i]->gameHeight()) / 2);
            QTest::mousePress(g.handle(), Qt::LeftButton, {}, g.inWindow(from));
            QTest::mouseMove(g.handle(), g.inWindow((from + to) / 2));
            QTest::mouseMove(g.handle(), g.inWindow(to));
            QTest::mouseRelease(g.handle(), Qt::LeftButton, {}, g.inWindow(to));
            settle();
        }
        const double c0 = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        g.click(g.c.startButton);
        QTest::qWait(1500);
        flights.push_back(100.0 * (cpuSeconds() - c0) / (double(wall.nsecsElapsed()) / 1e9));
        if (!QTest::qWaitFor([&]() { return !g.window.game().unveiling().flying(); }, 5000))
            std::printf("the flight did not end\n");
        std::printf("round %d: score %d\n", round + 1, int(g.window.game().play().score()));
    }
    report("flight, CPU over the 1.5 s after the unveiling", flights, "% ");
    return 0;
}
