#pragma once

#include <QObject>
#include <QPointF>
#include <array>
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
    // Which home spot each part starts from (order[i] for part i), from the
    // next round start on; {0, 1, 2, 3} is the game's own tray. A part sits
    // centred where the part of that spot would sit.
    void setHomeOrder(const std::array<int, 4> &order) { m_homeOrder = order; }
    const std::array<int, 4> &homeOrder() const { return m_homeOrder; }

signals:
    // A round has started or switched between practice and blind.
    void modeShown();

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
    // Where part i waits in the tray, of these four part controls.
    QPointF homeOf(size_t i, const std::array<FormControl *, 4> &parts) const;

    GameContext &m;
    RoundControls c;
    std::array<int, 4> m_homeOrder { 0, 1, 2, 3 };
};
