#pragma once

#include <QObject>
#include <QPointF>
#include <array>

#include "rules/playmodel.h"

struct GameContext;
class FormControl;
enum class DragState;

// A round in play, as the window shows it: its start on the chosen face,
// the parts where the model of play has them, the pointers, and the switch
// between practice and blind. The mouse's drags become the model's pickUp,
// moveTo and drop.
class RoundPlay : public QObject
{
    Q_OBJECT
public:
    explicit RoundPlay(GameContext &context, QObject *parent = nullptr);

    void wire();
    void roundStart();
    void onModeClicked();
    void useHiddenPointers();
    void usePlainPointers();
    void sendPartsHome(bool alsoCutParts);
    // The two buttons as the round stands.
    void showRound();
    // Which home spot each part starts from (order[i] for part i), from the
    // next round start on; {0, 1, 2, 3} is the game's own tray. A part sits
    // centred where the part of that spot would sit.
    void setHomeOrder(const std::array<int, 4> &order);
    const std::array<int, 4> &homeOrder() const;

signals:
    // A round has started or switched between practice and blind.
    void modeShown();

private:
    void partMouseDown(FormControl *part, double x, double y);
    void faceDragOver(FormControl *face, FormControl *source, double x, double y);
    void backgroundDragOver(FormControl *source, double x, double y, DragState state);
    // A drop on a target: the pointer is measured inside the target's border.
    void dropOn(FormControl *target, FormControl *source, double x, double y, PlayModel::Over over);
    void partMouseMove(FormControl *part);
    void faceMouseMove(FormControl *face);
    void faceMouseUp(FormControl *face);
    // The model's part i, shown where it is and as it is.
    void showPart(int part);
    void everyPartDropped();
    void practiceCompleted();
    // The four controls of the face being played, in part order, and which
    // of them a control is (or -1).
    bool playingCreated() const;
    std::array<FormControl *, 4> playedParts() const;
    int playedIndex(const FormControl *control) const;
    // The pointer at (x, y) in a control's own pixels, in game pixels.
    static QPointF inGame(const FormControl *target, double x, double y);

    GameContext &m;
};
