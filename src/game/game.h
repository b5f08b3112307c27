#pragma once

#include "game/maincontrols.h"
#include "state/partrecords.h"
#include "state/runstate.h"

#include <QCursor>
#include <QObject>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

struct Platform;
class Catalogue;
class FormControl;
class QEventLoop;
enum class DragState;

// The main window's game: every handler of its screens, from start-up to
// the replay, acting on the window's controls and the run state.
class Game : public QObject
{
    Q_OBJECT
public:
    Game(MainControls &controls, Platform &platform, RunState &run, PartRecords &parts, QObject *parent = nullptr);
    ~Game() override;

    // Start-up: runs once, before the window is first shown.
    void Form_Load();
    // Exit from the menu or the close box: closes the music and ends the run.
    void shutdown();
    bool closing() const { return m_closing; }

    Catalogue &catalogue() { return *m_catalogue; }

    // Window variables, under the names the game has always used.
    QString AppFolder;
    QString HelpFile;
    int16_t BackdropX = 0;
    bool IntroRunning = false;
    int16_t IntroTick = 0;
    bool AwaitingClick = false;
    float RandX = 0;
    float RandY = 0;
    int16_t SelIndex = 0;
    std::array<int16_t, 5> Placed {};
    QString BgmPath;
    QString BgmLength;
    QString MciReply;
    int16_t TotalError = 0;
    int16_t Score = 0;
    uint32_t LastStepTick = 0;
    int16_t FlightSteps = 0;
    int16_t ScrollStep = 0;

    // Handlers, public so that the window and tests can drive them.
    void Timer1_Timer();
    void Timer2_Timer();
    void leaveTitle();
    void cmdSentaku_Click();
    void cmdStart_Click();
    void cmdRenshu_Click();
    void cmdMoitido_Click();
    void MnuOn_Click();
    void MnuOff_Click();
    void IDMHelp_Click();

    void PickRandomSpot();
    void ShowSelectionScreen();
    void UseHiddenCursors();
    void UsePlainCursors();
    void RunResultFlight();
    void StepSleigh();
    void paintBackdrop();

    // The pictures of the part images, in part order.
    std::array<class ImageControl *, 4> partImages() const;
    std::array<QPoint, 4> static homePositions();

signals:
    // The window is to close: the run is over.
    void quitRequested();

private:
    void wire();
    void sendMci(const QString &command);
    void titleStep();
    void roundStart();
    void unveil();
    void showSuccess();
    void showSplash();
    void waitForNextStep();
    void sendPartsHome(bool alsoCutParts);

    void partMouseDown(FormControl *part, double x, double y);
    void faceDragOver(FormControl *source);
    void backgroundDragOver(FormControl *source, double x, double y, DragState state);
    void dropOnControl(FormControl *target, FormControl *source, double x, double y);
    void dropOnFace(FormControl *face, const std::vector<FormControl *> &parts, FormControl *source, double x, double y);
    void dropOnImageFace(FormControl *source, double x, double y);
    void dropOnPicFace(FormControl *source, double x, double y);
    void partMouseMove(FormControl *part);
    void imgKaoMouseMove();
    void imgKaoMouseUp();
    void picFaceMouseMove();
    void picFaceMouseUp();
    bool blindPlaying() const;
    void centreOnPointer(FormControl *target, FormControl *source, double x, double y);
    void facePointerAfterDrop(FormControl *source);
    void practiceCompletion();
    QString slotEntry(const std::array<QString, RunState::EntryCount> &entries, int index) const;

    MainControls &c;
    Platform &m_platform;
    RunState &m_run;
    PartRecords &m_parts;
    std::unique_ptr<Catalogue> m_catalogue;
    QEventLoop *m_flightLoop = nullptr;
    bool m_closing = false;
};
