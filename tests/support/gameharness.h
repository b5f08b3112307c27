#pragma once

// The real main window on fake platform services, started as the program
// starts it, with helpers to drive it through the window handle the way a
// player's pointer does.

#include "app/mainwindow.h"
#include "support/fakeplatform.h"
#include "forms/buttoncontrol.h"
#include "forms/formsurface.h"
#include "forms/imagecontrol.h"
#include "forms/labelcontrol.h"
#include "forms/picturebox.h"
#include "game/game.h"
#include "game/mainview.h"
#include "party/partyplay.h"
#include "party/revealcards.h"
#include "state/catalogue.h"
#include "state/datafiles.h"
#include "state/session.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

struct GameHarness
{
    TestAppFolder folder;
    FakePlatform fake;
    Session session { folder.path() };
    RunState &run = session.run;
    std::unique_ptr<MainWindow> window;

    // The player's settings are the test's own: nothing is read from, or
    // left in, the real ones (the party's names, the window's size).
    GameHarness()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.file(QStringLiteral("settings")));
    }

    // False when the window never came on screen.
    [[nodiscard]] bool start()
    {
        window = std::make_unique<MainWindow>(fake.platform, session);
        window->start();
        // The timers are the test's to drive.
        window->controls().musicTimer->stop();
        return QTest::qWaitForWindowExposed(window.get());
    }

    const MainControls &c() { return window->controls(); }
    MainView &view() { return window->view(); }
    Game &game() { return window->game(); }
    PartyPlay &party() { return window->party(); }
    RevealCards &cards() { return window->cards(); }
    QWindow *handle() { return window->windowHandle(); }

    // A point of the client area (game pixels) in the window's own
    // coordinates, through the scene's fit when the window is enlarged.
    QPoint inWindow(const QPoint &client)
    {
        return c().surface->mapTo(window.get(), c().surface->fit().toWindow(QPointF(client)).toPoint());
    }
    QPoint centreOf(FormControl *control)
    {
        return inWindow(QPoint(int(control->gameLeft() + control->gameWidth() / 2), int(control->gameTop() + control->gameHeight() / 2)));
    }

    void press(const QPoint &client) { QTest::mousePress(handle(), Qt::LeftButton, {}, inWindow(client)); }
    void moveTo(const QPoint &client) { QTest::mouseMove(handle(), inWindow(client)); }
    void release(const QPoint &client) { QTest::mouseRelease(handle(), Qt::LeftButton, {}, inWindow(client)); }
    void click(const QPoint &client) { QTest::mouseClick(handle(), Qt::LeftButton, {}, inWindow(client)); }
    void clickControl(FormControl *control)
    {
        click(QPoint(int(control->gameLeft() + control->gameWidth() / 2), int(control->gameTop() + control->gameHeight() / 2)));
    }

    // Resizes the window so that its client area below the menu bar has a
    // size; false when it never got there.
    [[nodiscard]] bool resizeClient(const QSize &client)
    {
        const int menu = window->height() - c().surface->height();
        window->resize(client + QSize(0, menu));
        return QTest::qWaitFor([&]() { return c().surface->size() == client; }, 3000);
    }

    // Title ticks until the title screen waits for its click.
    void runTitle()
    {
        for (int i = 0; i < 8; ++i)
            game().onMusicTick();
    }
    // From start-up to the selection screen; false as start().
    [[nodiscard]] bool toSelection()
    {
        if (!start())
            return false;
        runTitle();
        game().leaveTitle();
        return true;
    }

    // A face added in this run as slot 2, drawn with the pictures of sample
    // face `sample` (0 or 1); recordNo is the catalogue row of its targets.
    void addSampleAsSlot2(int sample, int16_t recordNo = 0)
    {
        run.FaceCount = 3;
        run.fillSlot(2, session.sampleFaceFiles(sample), recordNo);
    }

    // A face made in the editor as slot 2, played from the picture boxes:
    // a 200 x 200 face and four black parts of the given size.
    void createFaceSlot(const QSize &partSize)
    {
        QImage face(200, 200, QImage::Format_RGB32);
        face.fill(QColor(250, 220, 200));
        c().canvas->setPicture(face);
        QImage part(partSize, QImage::Format_RGB32);
        part.fill(Qt::black);
        for (PictureBox *box : c().cutParts)
            box->setPicture(part);
        run.FaceCount = 3;
        run.createdFaceNumber = 3;
        clickControl(c().pickButton);
        clickControl(c().pickButton);
    }

    // Lets the sleigh's flight (and a party's spotlight before it) run on
    // the event loop until it has ended; false if it is still to come or in
    // the air after timeoutMs.
    [[nodiscard]] bool finishFlight(int timeoutMs = 5000)
    {
        const Unveiling &unveiling = game().unveiling();
        return QTest::qWaitFor([&]() { return !unveiling.flying() && !unveiling.waitingToFly(); }, timeoutMs);
    }

    // Part i of the face in play picked up and dropped on the face with its
    // top-left exactly at `corner` (halves and quarters too, which no mouse
    // reaches), through the model of play as a phone or a test drives it;
    // the window shows the result. False when the model refused it.
    [[nodiscard]] bool dropExactly(int part, const QPointF &corner)
    {
        PlayModel &play = game().play();
        if (!play.pickUp(part))
            return false;
        const QSizeF size = play.face().partSizes[size_t(part)];
        play.drop(part, corner + QPointF(size.width() / 2, size.height() / 2), PlayModel::Over::Face);
        return play.place(part) == corner;
    }

    // Blind drops of the four parts in play, each part's top-left ending
    // exactly at its corner: the first three by a real drag onto the face
    // at `via` first, the last through the model alone, since a real drop
    // of it would already offer the unveiling.
    [[nodiscard]] bool dropAllExactly(const std::array<FormControl *, 4> &parts, const std::array<QPointF, 4> &corners,
                                      const QPoint &via)
    {
        for (size_t i = 0; i < 4; ++i) {
            if (i < 3)
                drag(QPoint(int(parts[i]->gameLeft()) + 5, int(parts[i]->gameTop()) + 5), via);
            if (!dropExactly(int(i), corners[i]))
                return false;
        }
        return true;
    }

    // Drags from a point to a point with a few moves in between.
    void drag(const QPoint &from, const QPoint &to)
    {
        press(from);
        const int steps = 4;
        for (int i = 1; i <= steps; ++i)
            moveTo(from + (to - from) * i / steps);
        release(to);
    }
};
