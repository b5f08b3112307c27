#pragma once

// The real game under the test command's X server: started as a process,
// driven with xdotool's pointer and key events, read back from the screen
// with ImageMagick's import. Client coordinates are the game's own pixels;
// on a scaled screen, or once the window is larger than the game (full
// screen), the driver turns them into the screen's through the same fit the
// game uses.

#include "forms/scenefit.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <functional>

#include <signal.h>

namespace GameScreen {

// The main window's client area, in the game's pixels.
inline const QSize Client(477, 468);

// The parts of sample face 1 at their home places.
inline const QList<QPoint> HomeCentres { { 314, 53 }, { 404, 53 }, { 364, 148 }, { 363, 243 } };
inline const QPoint SelectButton(47, 336);
inline const QPoint StartButton(118, 336);
inline const QPoint ModeButton(190, 337);
inline const QPoint AgainButton(262, 337);

// Where each part of sample face 1 belongs, from the face picture's corner.
inline const int Sample1Targets[4][2] = { { 102, 105 }, { 148, 109 }, { 123, 107 }, { 116, 156 } };
inline const char *const Sample1Parts[4] = { "sample1-rme.bmp", "sample1-lme.bmp", "sample1-hana.gif",
                                             "sample1-kuti.bmp" };

// The pointer over the middle of a part dropped on its target: a perfect face.
inline QPoint perfectDrop(const QPoint &faceCorner, int part, const QImage &picture)
{
    return faceCorner + QPoint(Sample1Targets[part][0] + picture.width() / 2,
                               Sample1Targets[part][1] + picture.height() / 2);
}

// A game button is shown when its yellow face is there, and enabled when
// its caption is drawn in black (a disabled caption is engraved in grey).
inline bool buttonShown(const QImage &img, const QPoint &centre)
{
    return QColor(img.pixel(centre + QPoint(-26, -13))) == QColor(255, 255, 0);
}

inline bool buttonEnabled(const QImage &img, const QPoint &centre)
{
    if (!buttonShown(img, centre))
        return false;
    for (int y = -12; y <= 12; ++y)
        for (int x = -25; x <= 25; ++x)
            if (QColor(img.pixel(centre + QPoint(x, y))) == QColor(0, 0, 0))
                return true;
    return false;
}

// Whether the opaque pixels of a picture are on screen at a place; a
// picture reaching past the screen's edge is not shown there.
inline bool showsPicture(const QImage &screen, const QImage &picture, const QPoint &at)
{
    int checked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qAlpha(p) != 255)
                continue;
            if (!QRect(QPoint(0, 0), screen.size()).contains(at + QPoint(x, y))
                || (screen.pixel(at.x() + x, at.y() + y) & 0xffffff) != (p & 0xffffff))
                return false;
            ++checked;
        }
    return checked > 0;
}

// Where the score is shown once a round is unveiled, in the game's pixels.
inline const QRect ScoreLabelArea(360, 328, 117, 40);
inline const QRgb ScoreLabelColour = qRgb(255, 255, 128);

inline bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
        && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The digits of the score, counted as runs of screen columns that hold the
// score's colour: 0 to 100 has three digits only at 100.
inline int scoreDigits(const QImage &screen, const QRect &area)
{
    int digits = 0;
    bool inDigit = false;
    for (int x = area.left(); x <= area.right(); ++x) {
        bool lit = false;
        for (int y = area.top(); y <= area.bottom() && !lit; ++y)
            lit = near(screen.pixel(x, y), ScoreLabelColour, 24);
        if (lit && !inDigit)
            ++digits;
        inDigit = lit;
    }
    return digits;
}

// A picture from the built game's folder, as the tests compare it.
inline QImage dataPicture(const char *name)
{
    return QImage(QStringLiteral(VODUZ_GAME_DIR "/") + QLatin1String(name)).convertToFormat(QImage::Format_ARGB32);
}

}

class GameDriver
{
public:
    // How long the pointer and the keyboard rest between events, as a
    // player's would. Nothing is read back on the strength of these pauses:
    // every look waits for what it expects (see waitFor). Dialog-heavy
    // tests give the game longer, since a modal window can be slow to answer.
    struct Pace
    {
        int hover = 60;        // pointer at rest before a click
        int clickSettle = 250; // after a click
        int dragHover = 80;    // pointer at rest before pressing or releasing in a drag
        int keySettle = 200;   // after a key
    };

    // How long a look waits for what it expects. The game answers within a
    // second on an idle machine; a loaded one can take many times that, and
    // only a real fault waits this long.
    static constexpr int Patience = 30000;

    explicit GameDriver(QSize screenSize = QSize(800, 600), int scale = 1)
        : m_screenSize(screenSize)
        , m_scale(scale)
    {
    }
    ~GameDriver() { stop(); }
    GameDriver(const GameDriver &) = delete;
    GameDriver &operator=(const GameDriver &) = delete;

    Pace pace;

    // The built game's files in a folder of the test's own, which becomes
    // the application folder the game writes to.
    static bool copyGameFolder(const QString &to, const QStringList &leaveOut = {})
    {
        const QDir game(QStringLiteral(VODUZ_GAME_DIR));
        for (const QString &name : game.entryList(QDir::Files)) {
            if (leaveOut.contains(name))
                continue;
            const QString target = QDir(to).filePath(name);
            if (!QFile::copy(game.filePath(name), target))
                return false;
            QFile::setPermissions(target, QFile(game.filePath(name)).permissions());
        }
        return true;
    }

    static QString run(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(10000);
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

    void xdo(const QStringList &args) { run(QStringLiteral("xdotool"), args); }

    // How start() leaves the game: running, or held still at its first
    // frame for a look with shotDuring() (the title starts to move half a
    // second after the window first shows).
    enum class Start { Running, Held };

    // Starts the game, waits for its window and finds where its client area
    // lies below the menu bar. The game is held while each look for its
    // window is taken, so it gets no further than a short slice past the
    // moment the window shows.
    bool start(const QString &program = QStringLiteral(VODUZ_GAME_DIR "/voduz"), Start how = Start::Running)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        // Settings of the run's own, fresh for every driver: nothing from
        // the machine's player, nothing left for them, and no run starts
        // where another left off (the window's size, the party's names).
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        if (m_scale != 1)
            env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(m_scale));
        m_game.setProcessEnvironment(env);
        m_game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_game.start(program, {});
        if (!m_game.waitForStarted(5000))
            return false;
        m_window.clear();
        // The menu bar sits above the client area, scaled like the rest;
        // until the window has its full height there is none.
        const QDeadlineTimer deadline(Patience);
        for (;;) {
            hold();
            if (m_window.isEmpty())
                m_window = findWindow(QStringLiteral("^voduz$"));
            if (!m_window.isEmpty()) {
                m_origin = windowOrigin(m_window, &m_windowSize);
                if (m_windowSize.height() > GameScreen::Client.height() * m_scale)
                    break;
            }
            resume();
            if (deadline.hasExpired() || m_game.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(20);
        }
        if (how == Start::Running)
            resume();
        // A first start on a large screen opens the scene larger, in half
        // steps of the game's own size: the window's width says which.
        const double width = double(m_windowSize.width()) / m_scale;
        const double startScale = std::max(1.0, std::round(width * 2.0 / GameScreen::Client.width()) / 2.0);
        const int clientHeight = int(std::lround(GameScreen::Client.height() * startScale));
        m_menuHeight = m_windowSize.height() - clientHeight * m_scale;
        m_windowOrigin = m_origin;
        m_origin += QPoint(0, m_menuHeight);
        m_fit = startScale == 1.0 ? SceneFit()
                                  : SceneFit::fit(QSize(int(std::lround(width)), clientHeight), GameScreen::Client);
        return true;
    }

    // After the game's window changed its size (full screen, say): finds
    // the window's new place and fits the game's pixels into its client
    // area below the menu bar, as the game does. False when the window
    // did not reach the size awaited.
    bool refit(const QSize &awaited)
    {
        const bool reached = waitUntil([&]() {
            m_windowOrigin = windowOrigin(m_window, &m_windowSize);
            return m_windowSize == awaited;
        });
        if (!reached)
            return false;
        const QSize client(m_windowSize.width(), m_windowSize.height() - m_menuHeight);
        m_origin = m_windowOrigin + QPoint(0, m_menuHeight);
        m_fit = SceneFit::fit(client / m_scale, GameScreen::Client);
        return true;
    }
    const SceneFit &fit() const { return m_fit; }

    void stop()
    {
        if (m_game.state() != QProcess::NotRunning) {
            resume();
            m_game.kill();
            m_game.waitForFinished(3000);
        }
    }

    // Holds the game still, or lets it run on: a stopped game draws nothing
    // new, so the screen keeps what it showed at that moment.
    void hold() { signalGame(SIGSTOP); }
    void resume() { signalGame(SIGCONT); }

    QProcess &process() { return m_game; }
    // Where the game keeps its settings in this run.
    QString configFolder() const { return m_config.path(); }
    QString window() const { return m_window; }
    QSize windowSize() const { return m_windowSize; }
    QPoint origin() const { return m_origin; }
    int scale() const { return m_scale; }
    QPoint screen(const QPoint &client) const { return screen(QPointF(client)); }
    QPoint screen(const QPointF &client) const
    {
        return m_origin + (m_fit.toWindow(client) * m_scale).toPoint();
    }

    // The first visible window whose name matches, other than one.
    QString findWindow(const QString &name, const QString &except = QString())
    {
        const QStringList ids = run(QStringLiteral("xdotool"), { QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                                 QStringLiteral("--name"), name })
                                    .split(u'\n', Qt::SkipEmptyParts);
        for (const QString &id : ids)
            if (id.trimmed() != except)
                return id.trimmed();
        return QString();
    }

    // Every window on screen that has a name.
    QStringList windows()
    {
        return run(QStringLiteral("xdotool"), { QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                QStringLiteral("--name"), QStringLiteral(".") })
            .split(u'\n', Qt::SkipEmptyParts);
    }

    QPoint windowOrigin(const QString &id, QSize *size = nullptr)
    {
        const QString geometry =
            run(QStringLiteral("xdotool"), { QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id });
        int x = 0, y = 0, w = 0, h = 0;
        for (const QString &line : geometry.split(u'\n')) {
            if (line.startsWith(QLatin1String("X=")))
                x = line.mid(2).toInt();
            else if (line.startsWith(QLatin1String("Y=")))
                y = line.mid(2).toInt();
            else if (line.startsWith(QLatin1String("WIDTH=")))
                w = line.mid(6).toInt();
            else if (line.startsWith(QLatin1String("HEIGHT=")))
                h = line.mid(7).toInt();
        }
        if (size)
            *size = QSize(w, h);
        return QPoint(x, y);
    }

    // The whole screen, in its own (device) pixels; black when import fails.
    QImage screenShot()
    {
        QProcess p;
        // Raw pixels: no compression to wait for.
        p.start(QStringLiteral("import"), { QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-depth"),
                                            QStringLiteral("8"), QStringLiteral("rgb:-") });
        p.waitForFinished(15000);
        const QByteArray raw = p.readAllStandardOutput();
        const int w = m_screenSize.width();
        const int h = m_screenSize.height();
        if (raw.size() != w * h * 3) {
            QImage blank(m_screenSize, QImage::Format_RGB32);
            blank.fill(Qt::black);
            return blank;
        }
        return QImage(reinterpret_cast<const uchar *>(raw.constData()), w, h, w * 3, QImage::Format_RGB888)
            .convertToFormat(QImage::Format_RGB32);
    }

    // The client area in the game's pixels. On a scaled screen, one screen
    // pixel for each game pixel: what the game drew, as long as the colour
    // is flat there.
    QImage shot()
    {
        const QImage full = screenShot();
        if (m_scale == 1 && m_fit.isIdentity())
            return full.copy(QRect(m_origin, GameScreen::Client));
        QImage client(GameScreen::Client, QImage::Format_RGB32);
        const QRect on(QPoint(0, 0), full.size());
        for (int y = 0; y < client.height(); ++y)
            for (int x = 0; x < client.width(); ++x) {
                QPoint at = screen(QPoint(x, y));
                if (!m_fit.isIdentity()) {
                    // The middle of the game pixel, where an enlarged
                    // picture's filtering leaves its colour.
                    const QPointF middle = m_fit.toWindow(QPointF(x + 0.5, y + 0.5)) * m_scale;
                    at = m_origin + QPoint(int(std::floor(middle.x())), int(std::floor(middle.y())));
                }
                client.setPixel(x, y, on.contains(at) ? full.pixel(at) : qRgb(0, 0, 0));
            }
        return client;
    }

    void pointAt(const QPoint &s) { xdo({ QStringLiteral("mousemove"), QString::number(s.x()), QString::number(s.y()) }); }
    void pointerTo(const QPoint &client) { pointAt(screen(client)); }
    void mouseDown() { xdo({ QStringLiteral("mousedown"), QStringLiteral("1") }); }
    void mouseUp() { xdo({ QStringLiteral("mouseup"), QStringLiteral("1") }); }

    // A click at a place on the screen, for windows other than the game's.
    void clickAt(const QPoint &s)
    {
        pointAt(s);
        QThread::msleep(pace.hover);
        xdo({ QStringLiteral("click"), QStringLiteral("1") });
        QThread::msleep(pace.clickSettle);
    }

    void click(const QPoint &client) { clickAt(screen(client)); }

    // A real drag: pressed, moved in steps the game sees, released.
    void drag(const QPoint &from, const QPoint &to)
    {
        pointerTo(from);
        QThread::msleep(pace.dragHover);
        mouseDown();
        QThread::msleep(120);
        for (int i = 1; i <= 6; ++i) {
            pointAt(screen(from) + (screen(to) - screen(from)) * i / 6);
            QThread::msleep(40);
        }
        pointerTo(to);
        QThread::msleep(pace.dragHover);
        mouseUp();
        QThread::msleep(200);
    }

    void key(const QString &name, int settle = -1)
    {
        xdo({ QStringLiteral("key"), name });
        QThread::msleep(settle < 0 ? pace.keySettle : settle);
    }

    void typeText(const QString &text, int delay = 20, int settle = 0)
    {
        xdo({ QStringLiteral("type"), QStringLiteral("--delay"), QString::number(delay), text });
        QThread::msleep(settle);
    }

    void focusWindow(const QString &id, int settle = 200)
    {
        xdo({ QStringLiteral("windowfocus"), id });
        QThread::msleep(settle);
    }

    // Polls anything until it holds, with one last look when the time is up.
    bool waitUntil(const std::function<bool()> &ready, int ms = Patience)
    {
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            if (ready())
                return true;
            QThread::msleep(100);
        }
        return ready();
    }

    // Polls the client area until it shows what is awaited.
    bool waitFor(const std::function<bool(const QImage &)> &ready, int ms = Patience)
    {
        return waitUntil([&]() { return ready(shot()); }, ms);
    }

    // The client area once it shows what is awaited, or as it was last seen
    // when the time is up: what the test then asserts on.
    QImage shotWhen(const std::function<bool(const QImage &)> &ready, int ms = Patience)
    {
        QImage last;
        waitUntil([&]() { return ready(last = shot()); }, ms);
        return last;
    }

    // The same for the whole screen, in its own pixels.
    QImage screenShotWhen(const std::function<bool(const QImage &)> &ready, int ms = Patience)
    {
        QImage last;
        waitUntil([&]() { return ready(last = screenShot()); }, ms);
        return last;
    }

    // The client area once it shows what is awaited, for a scene that lasts
    // only a moment (the unveiled face during the sleigh's flight): the game
    // is held still while each look is taken and runs on for a short slice
    // between looks, so however slow a look is on a loaded machine, the game
    // gets no further than a slice beyond the last one. Stops at once when
    // `over` says the scene has passed; the last look is returned.
    QImage shotDuring(const std::function<bool(const QImage &)> &ready,
                      const std::function<bool(const QImage &)> &over, int ms = Patience, int sliceMs = 30)
    {
        return heldLooks([this]() { return shot(); }, ready, over, ms, sliceMs);
    }

    // The same for the whole screen, in its own pixels.
    QImage screenShotDuring(const std::function<bool(const QImage &)> &ready,
                            const std::function<bool(const QImage &)> &over, int ms = Patience, int sliceMs = 30)
    {
        return heldLooks([this]() { return screenShot(); }, ready, over, ms, sliceMs);
    }

    // A window that was not on screen before, once it is.
    QString waitForNewWindow(const QStringList &before, int ms = Patience)
    {
        QString found;
        waitUntil([&]() {
            for (const QString &id : windows())
                if (!before.contains(id))
                    found = id;
            return !found.isEmpty();
        }, ms);
        return found;
    }

    // The game menu is the first on the bar; it opens with the keyboard on
    // it. True once it has dropped down over the client area's corner.
    bool openGameMenu()
    {
        const QRect corner(m_origin, QSize(40, 30) * m_scale);
        const QImage before = screenShot().copy(corner);
        pointAt(m_windowOrigin + QPoint(24, m_menuHeight / 2));
        QThread::msleep(100);
        xdo({ QStringLiteral("click"), QStringLiteral("1") });
        return waitUntil([&]() { return screenShot().copy(corner) != before; });
    }

    // The game menu's last item ends the game.
    bool quitByMenu()
    {
        if (!openGameMenu())
            return false;
        key(QStringLiteral("Up"), 150);
        key(QStringLiteral("Return"), 0);
        return m_game.waitForFinished(Patience);
    }

    // The title takes about four seconds; clicks before it completes do nothing.
    bool leaveTitle(const std::function<bool(const QImage &)> &arrived = [](const QImage &img) {
        return GameScreen::buttonShown(img, GameScreen::StartButton);
    })
    {
        return waitUntil([&]() {
            click(QPoint(470, 310));
            return arrived(shot());
        });
    }

private:
    QImage heldLooks(const std::function<QImage()> &look, const std::function<bool(const QImage &)> &ready,
                     const std::function<bool(const QImage &)> &over, int ms, int sliceMs)
    {
        const QDeadlineTimer deadline(ms);
        QImage last;
        for (;;) {
            hold();
            last = look();
            resume();
            if (ready(last) || over(last) || deadline.hasExpired())
                return last;
            QThread::msleep(sliceMs);
        }
    }

    void signalGame(int sig)
    {
        if (m_game.state() != QProcess::NotRunning)
            ::kill(pid_t(m_game.processId()), sig);
    }

    QSize m_screenSize;
    int m_scale;
    QTemporaryDir m_config;
    SceneFit m_fit;
    QPoint m_windowOrigin;
    QProcess m_game;
    QString m_window;
    QSize m_windowSize;
    QPoint m_origin;
    int m_menuHeight = 0;
};
