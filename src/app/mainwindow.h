#pragma once

#include "forms/maincontrols.h"

#include <QMainWindow>
#include <memory>

struct Platform;
class Game;
class MainView;
class FaceEditor;
class PartyPlay;
class PartyPanel;
class RevealCards;
class Session;

// The main window: every screen of the game is this one window, its
// controls laid out here once and then shown through the one view that
// owns them.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 477;
    static constexpr int ClientHeight = 468;

    MainWindow(Platform &platform, Session &session);
    ~MainWindow() override;

    // Every control, as the view that owns them holds them.
    const MainControls &controls() const;
    MainView &view() { return *m_view; }
    Game &game() { return *m_game; }
    RevealCards &cards() { return *m_cards; }
    PartyPlay &party() { return *m_party; }
    FaceEditor &editor() { return *m_editor; }
    // Beside the scene on a wide screen: the party's commands and standings.
    PartyPanel &panel() { return *m_panel; }
    Session &session() { return m_session; }

    // Start-up, then the window is shown centred on its screen, or at the
    // size and state it was left in last time. The window's icon and the
    // face's pointer follow the first frame (firstFrameShown).
    void start();

    // Full screen on and off (F11, Alt+Enter and the game menu).
    void toggleFullScreen();

    // 顔アルバム: the album over this window; the face chosen there is put on
    // the selection screen. Only while the selection screen waits for スタート.
    void openAlbum();
    bool canChooseFace() const;

signals:
    // The first frame is painted (or the window was never painted, see
    // FirstFrame): start-up work that would only delay it may begin.
    void firstFrameShown();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildLayout(MainControls &c);
    void buildMenus(MainControls &c);
    void saveWindowState() const;
    bool restoreWindowState();
    void followFullScreen();
    void updateAlbumAction();
    void finishStartUp();

    Platform &m_platform;
    Session &m_session;
    std::unique_ptr<MainView> m_view;
    std::unique_ptr<Game> m_game;
    std::unique_ptr<RevealCards> m_cards;
    std::unique_ptr<PartyPlay> m_party;
    std::unique_ptr<FaceEditor> m_editor;
    std::unique_ptr<class CommonDialog> m_commonDialog;
    PartyPanel *m_panel = nullptr;
    // The window's place before full screen, for a desktop without a
    // window manager to put it back.
    QRect m_windowedGeometry;
};
