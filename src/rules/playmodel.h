#pragma once

#include "rules/round.h"
#include "rules/roundrecording.h"
#include "rules/rules.h"
#include "rules/targets.h"
#include "rules/unveilresult.h"

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// One round of play without a window: the face being played, where each
// part is (in game pixels, halves kept) and what it is doing, the practice
// marks, the mode and phase, the score, and the sleigh's flight after it.
// A drag from anywhere (the mouse, a test, a phone) is pickUp, moveTo and
// drop; the window only shows what this says and turns its events into
// those calls.
class PlayModel : public QObject
{
    Q_OBJECT
public:
    static constexpr int PartCount = 4;
    // One game pixel is fifteen of the original's twips: the blind drag's
    // background bounds are still counted in them.
    static constexpr double TwipsPerPixel = 15.0;

    // A face as the round plays it.
    struct Face
    {
        Targets::Kind kind = Targets::Kind::None;
        int slot = 0;
        // The blank face and the four parts, in part order.
        QImage blank;
        std::array<QImage, PartCount> parts {};
        // The face's outer rectangle, and each part's outer size, as shown.
        QRectF rect;
        std::array<QSizeF, PartCount> partSizes {};
        // Where the targets are counted from, from the face's outer corner:
        // the created face's canvas has a border, a catalogued picture may
        // sit inside one.
        QPointF scoringOrigin;
        // Where each part belongs, from the scoring origin.
        std::array<QPointF, PartCount> targets {};
    };

    enum class PartState {
        Tray,     // waiting off the face, or put down anywhere but on it
        PickedUp, // being dragged
        OnFace,   // dropped on the face
    };

    // What is under the pointer during a drag, as the window sees it.
    enum class Over {
        Face,
        Background, // the window itself, where nothing else is
        Part,       // a part (the dragged one too): it lands centred there
        Elsewhere,  // anything else, or outside the window: nothing happens
    };

    explicit PlayModel(QObject *parent = nullptr);

    // ---- the round ----

    // The rules of the round's two buttons. Changing them here directly
    // tells no view.
    const Round &round() const { return m_round; }
    Round &round() { return m_round; }

    // Where the tray keeps its parts: the window's size bounds a shuffled
    // home. Set before start() and switchMode().
    void setBounds(const QSizeF &bounds) { m_bounds = bounds; }
    // Which home spot each part starts from (order[i] for part i); {0, 1,
    // 2, 3} is the game's own tray.
    void setHomeOrder(const std::array<int, PartCount> &order) { m_homeOrder = order; }
    const std::array<int, PartCount> &homeOrder() const { return m_homeOrder; }
    bool shuffled() const { return m_homeOrder != std::array<int, PartCount> { 0, 1, 2, 3 }; }
    // Where part i waits in the tray, for parts of these sizes: its own spot
    // in the game's tray, or centred on the spot of the part whose home it
    // took, kept inside the bounds.
    static QPointF trayHome(size_t i, const std::array<int, PartCount> &order,
                            const std::array<QSizeF, PartCount> &sizes, const QSizeF &bounds);

    // スタート on a face: every part in the tray, at `places` or, with a
    // shuffled tray, at its shuffled home.
    void start(const Face &face, const std::array<QPointF, PartCount> &places);
    bool hasFace() const { return m_face.has_value(); }
    const Face &face() const { return *m_face; }
    // The play entry of the face being played (2k + 1 for slot k).
    int playEntry() const { return m_face ? 2 * m_face->slot + 1 : 0; }

    // 練習/本番/次へ: practice ↔ blind, and 次へ into blind, which sends the
    // parts home and clears the marks (then true). Only while
    // round().canSwitchMode().
    bool switchMode();
    // The unveiling is over; もう一度; the selection screen's start.
    void unveilEnded();
    void again();
    void reset();

    // ---- the parts ----

    QPointF place(int part) const { return m_parts[size_t(part)].place; }
    PartState state(int part) const { return m_parts[size_t(part)].state; }
    // Out of sight: picked up or dropped on the face in blind play.
    bool hidden(int part) const { return m_parts[size_t(part)].hidden; }
    QRectF rectOf(int part) const;

    // A drag, in game pixels. pickUp is refused outside play; moveTo and
    // drop take the pointer and what lies under it.
    bool pickUp(int part);
    void moveTo(int part, const QPointF &pointer, Over over);
    void drop(int part, const QPointF &pointer, Over over);
    // The same without a window: what is under the pointer is worked out
    // from the model's own face and parts.
    void moveTo(int part, const QPointF &pointer) { moveTo(part, pointer, overAt(part, pointer)); }
    void drop(int part, const QPointF &pointer) { drop(part, pointer, overAt(part, pointer)); }
    Over overAt(int dragged, const QPointF &pointer) const;

    // ---- the unveiling ----

    // お披露目: every part comes into sight where it was dropped, and the
    // round is scored when its face has targets.
    std::optional<UnveilResult> unveil();
    const std::optional<UnveilResult> &result() const { return m_result; }

    // ---- the flight ----

    QPointF sleigh() const { return m_sleigh; }
    void setSleigh(const QPointF &at);
    bool sleighShown() const { return m_sleighShown; }
    void setSleighShown(bool shown);
    int16_t backdropX() const { return m_backdropX; }
    void setBackdropX(int16_t x) { m_backdropX = x; }
    int16_t scrollStep() const { return m_scrollStep; }
    int16_t flightSteps() const { return m_flightSteps; }
    uint32_t lastStepTick() const { return m_lastStepTick; }
    // The last scored round's summed error (counted up to 500 once the
    // sleigh sets off) and its score.
    int16_t totalError() const { return m_totalError; }
    void setTotalError(int16_t error) { m_totalError = error; }
    int16_t score() const { return m_score; }

    // The sleigh sets off on the unveiling's score at `tick`.
    void startFlight(uint32_t tick);
    // A step is due once more than StepMs have passed since the last one,
    // compared as a signed difference so that the tick count's wrap after
    // 49.7 days does not stop the sleigh.
    bool stepDue(uint32_t tick) const { return static_cast<int32_t>(tick - m_lastStepTick) > Rules::StepMs; }
    // One step of the flight, from where the sleigh stands, taken at `tick`.
    void stepSleigh(uint32_t tick);
    // The clock restarts the wait for the next step (after a held flight).
    void restartStepClock(uint32_t tick) { m_lastStepTick = tick; }
    bool flightOver() const { return Rules::flightOver(m_flightSteps, m_sleigh.y()); }
    // How the flight ended; the scroll of the next backdrop is set. A
    // success leaves the sleigh above the scene, a splash out of sight.
    Rules::Ending endFlight();
    // もう一度: the sleigh flies on from where it stopped, back at the
    // right; after a success or a splash it sets off from home again.
    void returnSleigh();
    // もう一度 scrolls the backdrop on by the flight's scroll.
    void scrollBackdrop() { m_backdropX = Rules::nextBackdropX(m_backdropX, m_scrollStep); }

    // ---- the replay ----

    // The blind attempt of the round, as it went: it starts when the round
    // goes blind and is finished by the unveiling.
    const RoundRecording &recording() const { return m_recording; }
    // Steady milliseconds for the recording's times; a test sets its own.
    using Clock = std::function<int64_t()>;
    void setRecordingClock(Clock clock);

signals:
    // A part moved, was picked up or dropped, or came into or out of sight.
    void partChanged(int part);
    // A round started, switched mode, had every part dropped or was unveiled.
    void roundChanged();
    // Practice completed: 次へ is offered.
    void practiceCompleted();
    // Every part is down out of sight: お披露目 is offered.
    void everyPartDropped();
    void sleighChanged();

private:
    struct Piece
    {
        QPointF place;
        PartState state = PartState::Tray;
        bool hidden = false;
    };
    void setHidden(int part, bool hidden);
    void sendHome();
    void markPractice(int dropped);
    // The recording follows the mode: blind play is recorded from its start.
    void followMode();
    std::array<QPointF, PartCount> places() const;

    Round m_round;
    std::optional<Face> m_face;
    std::array<Piece, PartCount> m_parts {};
    std::array<int, PartCount> m_homeOrder { 0, 1, 2, 3 };
    QSizeF m_bounds { 477, 468 };
    // What the dragged part was last over.
    Over m_over = Over::Elsewhere;
    std::optional<UnveilResult> m_result;

    QPointF m_sleigh = Rules::SleighHome;
    bool m_sleighShown = false;
    int16_t m_backdropX = 0;
    int16_t m_scrollStep = 0;
    int16_t m_flightSteps = 0;
    uint32_t m_lastStepTick = 0;
    int16_t m_totalError = 0;
    int16_t m_score = 0;

    RoundRecording m_recording;
    Clock m_clock;
};
