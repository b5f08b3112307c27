#pragma once

#include <QObject>
#include <QPointF>
#include <array>

#include "rules/playmodel.h"

struct GameContext;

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
    // What the view says the pointer did, for parts of either set; only
    // the set being played counts.
    void partPressed(bool cut, int part, const QPointF &at);
    void partDraggedOver(bool cut, int part, const QPointF &pointer, PlayModel::Over over);
    void partDropped(bool cut, int part, const QPointF &pointer, PlayModel::Over over);
    void pointerOverFace(bool canvas);
    void releasedOverFace(bool canvas);
    bool hidesPointerOverFace(bool canvas) const;
    // The model's part i, shown where it is and as it is.
    void showPart(int part);
    void everyPartDropped();
    void practiceCompleted();
    // Whether the created face is played, and which part of the round a
    // part of a set is (or -1 when its set is not played).
    bool playingCreated() const;
    int played(bool cut, int part) const;

    GameContext &m;
};
