#pragma once

#include <QObject>
#include <vector>

#include "game/screencontrols.h"

struct GameContext;
class FormControl;
enum class DragState;

// A round in play: its start on the chosen face, the drags of the parts
// onto the face, the pointers, and the switch between practice and blind.
class RoundPlay : public QObject
{
    Q_OBJECT
public:
    RoundPlay(GameContext &context, const RoundControls &controls, QObject *parent = nullptr);

    void wire();
    void roundStart();
    void cmdRenshu_Click();
    void UseHiddenCursors();
    void UsePlainCursors();
    void sendPartsHome(bool alsoCutParts);
    // The two buttons as the round stands.
    void showRound();

private:
    void partMouseDown(FormControl *part, double x, double y);
    void faceDragOver(FormControl *source);
    void backgroundDragOver(FormControl *source, double x, double y, DragState state);
    void centreOnPointer(FormControl *target, FormControl *source, double x, double y);
    void dropOnFace(FormControl *face, const std::vector<FormControl *> &parts, FormControl *source, double x, double y);
    void dropOnImageFace(FormControl *source, double x, double y);
    void dropOnPicFace(FormControl *source, double x, double y);
    void practiceCompletion();
    void partMouseMove(FormControl *part);
    void faceMouseMove(FormControl *face);
    void faceMouseUp(FormControl *face);

    GameContext &m;
    RoundControls c;
};
