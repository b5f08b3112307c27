#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Where a round stands and how its two buttons read, without the buttons.
// The captions of スタート/お披露目 and 練習/本番/次へ show this state; the
// game never reads them back.
class Round
{
public:
    // What 練習/本番/次へ shows: the play mode, or practice completed.
    enum class Mode { Practice, Blind, Next };
    // What スタート/お披露目 offers, and whether it can be pressed.
    enum class Phase {
        Waiting,       // スタート, enabled: the next click starts a round
        Playing,       // スタート, disabled: parts are being placed
        ReadyToUnveil, // お披露目, enabled: every part is down, out of sight
        Unveiled,      // お披露目, disabled: the score and the flight
    };

    Mode mode() const { return m_mode; }
    Phase phase() const { return m_phase; }
    bool startEnabled() const { return m_phase == Phase::Waiting || m_phase == Phase::ReadyToUnveil; }
    bool offersUnveil() const { return m_phase == Phase::ReadyToUnveil || m_phase == Phase::Unveiled; }

    // Parts may be picked up only while the round is being played.
    bool canPickUp() const { return m_phase == Phase::Playing; }
    // The part vanishes as it is picked up in blind play.
    bool hidesPickedPart() const { return m_mode == Mode::Blind; }
    // Picking a part up locks the mode, except once practice is done.
    bool pickUpLocksMode() const { return m_mode != Mode::Next; }
    // The face hides the pointer while parts are still being placed blind.
    bool blindPlaying() const { return !offersUnveil() && m_mode == Mode::Blind; }
    // Only practice drops count towards practice completion.
    bool practising() const { return m_mode == Mode::Practice; }

    // The mode button works only while its round is under way.
    bool canSwitchMode() const { return !startEnabled(); }
    // Practice ↔ blind, and 次へ into blind. Returns whether the parts go
    // home and the practice marks are cleared (leaving 次へ).
    bool switchMode();

    // Part i (0 right eye … 3 mouth) was dropped on the face in practice.
    void markPlaced(int part) { Placed[static_cast<size_t>(part) + 1] = -1; }
    // Whether all four parts are down; the mode then becomes 次へ.
    bool completePractice();
    void clearPlaced();

    void startRound()
    {
        m_phase = Phase::Playing;
        m_underWay = true;
    }
    void everyPartDropped() { m_phase = Phase::ReadyToUnveil; }
    void unveil() { m_phase = Phase::Unveiled; }
    // The unveiling is over: the result shows until もう一度.
    void unveilEnded() { m_underWay = false; }
    // From スタート until the unveiling has ended: the face being played,
    // not the one previewed, is the chosen one meanwhile.
    bool underWay() const { return m_underWay; }
    // もう一度: a new round in practice mode.
    void again();
    // The selection screen's start: practice, waiting for スタート.
    void reset();

    // Practice marks, 1 … 4 in part order (0 unused), −1 when placed.
    std::array<int16_t, 5> Placed {};

private:
    Mode m_mode = Mode::Practice;
    Phase m_phase = Phase::Waiting;
    bool m_underWay = false;
};
