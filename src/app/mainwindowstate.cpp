#include "app/mainwindow.h"

#include "app/partypanel.h"
#include "app/windowsizing.h"

#include "forms/maincontrols.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWindow>

// The window's size and full screen: toggled by the player, followed on a
// desktop without a window manager, remembered from one game to the next.

namespace {

// Whether a window's rectangle is as big as its screen: full screen not yet
// left (F11 pressed again before the window has followed), never a window
// to come back to.
bool screenSized(const QRect &window, QScreen *fallback)
{
    QScreen *on = QGuiApplication::screenAt(window.center());
    if (!on)
        on = fallback;
    return on && window.width() >= on->geometry().width() && window.height() >= on->geometry().height();
}

}

void MainWindow::toggleFullScreen()
{
    if (!isFullScreen() && !screenSized(geometry(), screen()))
        m_windowedGeometry = geometry();
    // Leaving full screen goes back to the window it came from, maximised or
    // not. The state is remembered when the game ends.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
    followFullScreen();
}

void MainWindow::followFullScreen()
{
    // Full screen is the window manager's to carry out. On an X server with
    // none (a bare kiosk session, a television driven by a small box)
    // nothing would happen, so once the manager has had its moment the
    // window takes the screen itself, and gives it back on the way out.
    QTimer::singleShot(300, this, [this]() {
        QScreen *on = screen();
        // Through the native window: a widget's own setGeometry() would
        // take the window out of its full-screen state.
        QWindow *native = windowHandle();
        if (!on || !native || !isVisible())
            return;
        if (isFullScreen()) {
            if (geometry() != on->geometry())
                native->setGeometry(on->geometry());
        } else if (!(windowState() & Qt::WindowMaximized) && screenSized(geometry(), on)
                   && m_windowedGeometry.isValid()) {
            native->setGeometry(m_windowedGeometry);
        }
    });
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && controls().fullScreenAction)
        controls().fullScreenAction->setChecked(isFullScreen());
    if (event->type() == QEvent::WindowStateChange && m_panel)
        m_panel->setFullScreen(isFullScreen());
    QMainWindow::changeEvent(event);
}

namespace {

const QString GeometryKey = QStringLiteral("window/geometry");
const QString FullScreenKey = QStringLiteral("window/fullScreen");
// The window's place on its own, read on any screen (the geometry above is
// Qt's, which only knows the screen it was saved on).
const QString PlaceKey = QStringLiteral("window/place");
const QString MaximizedKey = QStringLiteral("window/maximized");

}

void MainWindow::saveWindowState() const
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("voduz"), QStringLiteral("voduz"));
    // The window to come back to the size of the screen is full screen
    // caught half-way: the one remembered before stays instead.
    if (!screenSized(normalGeometry(), screen())) {
        settings.setValue(GeometryKey, saveGeometry());
        settings.setValue(PlaceKey, normalGeometry());
        settings.setValue(MaximizedKey, isMaximized());
    }
    settings.setValue(FullScreenKey, isFullScreen());
}

bool MainWindow::restoreWindowState()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("voduz"), QStringLiteral("voduz"));
    const QByteArray geometry = settings.value(GeometryKey).toByteArray();
    const QRect place = settings.value(PlaceKey).toRect();
    bool restored = false;
    if (place.isValid()) {
        // Back where it was if it fits the screen it lands on now, else
        // made smaller and moved onto it (a game last played on a larger
        // screen, or a screen since taken away).
        QScreen *on = QGuiApplication::screenAt(place.center());
        if (!on)
            on = QGuiApplication::primaryScreen();
        // The frame goes round the window's place, and stays on the screen too
        // (where the window system already says how wide it is).
        create();
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        const QRect area = on ? on->availableGeometry().marginsRemoved(frame) : QRect();
        setGeometry(WindowSizing::restored(place, area, minimumSize()));
        if (settings.value(MaximizedKey, false).toBool())
            setWindowState(windowState() | Qt::WindowMaximized);
        restored = true;
    } else {
        // Settings that do not read as a geometry leave the window as it starts.
        restored = !geometry.isEmpty() && restoreGeometry(geometry);
        // A window the size of the screen, kept by an earlier game, is full
        // screen caught half-way: the window starts as a first start does.
        // (A place is never kept at the size of its screen.)
        if (restored && screenSized(normalGeometry(), screen())) {
            setWindowState(windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
            resize(sizeHint());
            restored = false;
        }
    }
    if (settings.value(FullScreenKey, false).toBool()) {
        m_windowedGeometry = normalGeometry();
        setWindowState(windowState() | Qt::WindowFullScreen);
    }
    return restored;
}
