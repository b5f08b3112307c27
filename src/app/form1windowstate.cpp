#include "app/form1.h"

#include "forms/maincontrols.h"

#include <QAction>
#include <QEvent>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWindow>

// The window's size and full screen: toggled by the player, followed on a
// desktop without a window manager, remembered from one game to the next.

void Form1::toggleFullScreen()
{
    if (!isFullScreen())
        m_windowedGeometry = geometry();
    // Leaving full screen goes back to the window it came from, maximised or
    // not. The state is remembered when the game ends.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
    followFullScreen();
}

void Form1::followFullScreen()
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
        } else if (!(windowState() & Qt::WindowMaximized) && geometry() == on->geometry()
                   && m_windowedGeometry.isValid()) {
            native->setGeometry(m_windowedGeometry);
        }
    });
}

void Form1::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && m_controls.MnuFullScreen)
        m_controls.MnuFullScreen->setChecked(isFullScreen());
    QMainWindow::changeEvent(event);
}

namespace {

const QString GeometryKey = QStringLiteral("window/geometry");
const QString FullScreenKey = QStringLiteral("window/fullScreen");

}

void Form1::saveWindowState() const
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("voduz"), QStringLiteral("voduz"));
    settings.setValue(GeometryKey, saveGeometry());
    settings.setValue(FullScreenKey, isFullScreen());
}

bool Form1::restoreWindowState()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("voduz"), QStringLiteral("voduz"));
    const QByteArray geometry = settings.value(GeometryKey).toByteArray();
    // Settings that do not read as a geometry leave the window as it starts.
    const bool restored = !geometry.isEmpty() && restoreGeometry(geometry);
    if (settings.value(FullScreenKey, false).toBool()) {
        m_windowedGeometry = normalGeometry();
        setWindowState(windowState() | Qt::WindowFullScreen);
    }
    return restored;
}
