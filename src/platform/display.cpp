#include "platform/display.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace DisplayProbe {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

namespace {

// An X server that accepts the connection but never answers would hold
// the player at a blank terminal; Qt itself would wait just as long.
constexpr auto XServerWait = std::chrono::seconds(5);

enum class XAnswer { Accepted, NoServer, BadName, Silent, Unknown };

using Disconnect = void (*)(void *);

// The probe's connection to the X server, held until Qt has made its own.
// Closing it at once would leave the server without clients, and a server
// that resets then (as Xvfb under xvfb-run does) keeps Qt's connection
// waiting a quarter of a second, or refuses it.
void *heldConnection = nullptr;
Disconnect heldDisconnect = nullptr;

void releaseHeldConnection()
{
    if (heldConnection)
        heldDisconnect(heldConnection);
    heldConnection = nullptr;
}

// Connects once with the library Qt's own X11 support is built on, so the
// answer is the one Qt would get, authorisation included. The library is
// opened at run time: the game does not link X11 for this one question.
XAnswer askXServer(const QByteArray &display)
{
    using Connect = void *(*)(const char *, int *);
    using HasError = int (*)(void *);
    static QLibrary xcb(QStringLiteral("xcb"), 1);
    const auto connectTo = reinterpret_cast<Connect>(xcb.resolve("xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(xcb.resolve("xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(xcb.resolve("xcb_disconnect"));
    if (!connectTo || !hasError || !disconnect)
        return XAnswer::Unknown; // then Qt cannot use X either, and says so itself

    struct Reply
    {
        void *connection = nullptr; // open, when accepted
        int error = 0;
    };
    // The thread is left behind when the server keeps silent; the program
    // ends moments later anyway.
    auto answer = std::make_shared<std::promise<Reply>>();
    std::future<Reply> reply = answer->get_future();
    std::thread([answer, display, connectTo, hasError, disconnect]() {
        void *connection = connectTo(display.constData(), nullptr);
        const int error = hasError(connection);
        if (error) {
            disconnect(connection);
            connection = nullptr;
        }
        answer->set_value({ connection, error });
    }).detach();
    if (reply.wait_for(XServerWait) != std::future_status::ready)
        return XAnswer::Silent;
    const Reply got = reply.get();
    switch (got.error) {
    case 0:
        // Pre-routines run once the application object has set up its
        // event dispatcher, which for a GUI application means once Qt has
        // connected to the window system.
        releaseHeldConnection();
        heldConnection = got.connection;
        heldDisconnect = disconnect;
        qAddPreRoutine(releaseHeldConnection);
        return XAnswer::Accepted;
    case 5: // XCB_CONN_CLOSED_PARSE_ERR: the name is not a display name
        return XAnswer::BadName;
    default:
        return XAnswer::NoServer;
    }
}

bool waylandSocketExists(const QProcessEnvironment &environment)
{
    const QString name = environment.value(QStringLiteral("WAYLAND_DISPLAY"));
    if (QDir::isAbsolutePath(name))
        return QFileInfo::exists(name);
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    return !runtime.isEmpty() && QFileInfo::exists(runtime + u'/' + name);
}

} // namespace

Result probe(const QProcessEnvironment &environment)
{
    if (!environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        return {};
    const QString wayland = environment.value(QStringLiteral("WAYLAND_DISPLAY"));
    const QString x = environment.value(QStringLiteral("DISPLAY"));
    if (wayland.isEmpty() && x.isEmpty())
        return { false, QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set") };

    // Qt tries Wayland first when both are named, then X.
    QStringList failures;
    if (!wayland.isEmpty()) {
        if (waylandSocketExists(environment))
            return {};
        failures << QStringLiteral("no Wayland compositor listens at WAYLAND_DISPLAY=%1").arg(wayland);
    }
    if (!x.isEmpty()) {
        // A server that has just lost its last client resets and refuses
        // connections for a moment (Xvfb under xvfb-run does, between two
        // programs): ask again for a while before calling it absent.
        XAnswer answer = askXServer(x.toLocal8Bit());
        for (int retry = 0; answer == XAnswer::NoServer && retry < 20; ++retry) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            answer = askXServer(x.toLocal8Bit());
        }
        switch (answer) {
        case XAnswer::Accepted:
        case XAnswer::Unknown:
            return {};
        case XAnswer::BadName:
            failures << QStringLiteral("DISPLAY=%1 is not a display name").arg(x);
            break;
        case XAnswer::Silent:
            failures << QStringLiteral("the X server at DISPLAY=%1 does not answer").arg(x);
            break;
        case XAnswer::NoServer:
            failures << QStringLiteral("no X server accepts a connection at DISPLAY=%1").arg(x);
            break;
        }
    }
    return { false, failures.join(QStringLiteral(", and ")) };
}

#else

// Elsewhere the window system is part of the system itself.
Result probe(const QProcessEnvironment &)
{
    return {};
}

#endif

}
