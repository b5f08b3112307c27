#pragma once

#include <QPointF>
#include <QSizeF>
#include <array>
#include <cstdint>
#include <vector>

// The blind attempt of one round as it happened: every pick-up, move and
// drop of a part, timed from the moment the round went blind, with where
// the pointer was and where the part was drawn (its top-left, in game
// pixels). It is what the replay plays back, so it keeps only what a
// player could see: a move within a pixel or a few milliseconds of the last
// one kept adds nothing, and however long the attempt goes on the events
// stay below MaxEvents.
class RoundRecording
{
public:
    static constexpr int PartCount = 4;
    enum class Kind : uint8_t { PickUp, Move, Drop };
    struct Event
    {
        int32_t ms = 0;
        int8_t part = 0;
        Kind kind = Kind::Move;
        QPointF pointer;
        QPointF place; // the part's top-left as drawn at that moment
    };

    // A move this close to the last point kept, in game pixels or in
    // milliseconds, is not kept.
    static constexpr double MinMovePixels = 1.0;
    static constexpr int MinMoveMs = 15;
    // The most events one round keeps: at about 20 bytes of points each a
    // party of eight stays well under a megabyte.
    static constexpr int MaxEvents = 6000;

    // Nothing recorded, and nothing recording.
    void clear();
    // The round has gone blind at `now` (any steady milliseconds), the
    // parts at `places`; bounds is the play area that the parts move in.
    void begin(int64_t now, const std::array<QPointF, PartCount> &places, const QSizeF &bounds);
    bool recording() const { return m_recording; }

    // A drag of `part`, as the model of play saw it. A pick-up has no
    // pointer of its own: the part is taken by its middle.
    void pickUp(int64_t now, int part, const QPointF &place, const QSizeF &size);
    void move(int64_t now, int part, const QPointF &pointer, const QPointF &place);
    void drop(int64_t now, int part, const QPointF &pointer, const QPointF &place);
    // お披露目 at `now`: where the parts ended is the last word, whatever
    // the events say (a drag left unfinished ends where the part lay).
    void finish(int64_t now, const std::array<QPointF, PartCount> &places);

    bool finished() const { return m_finished; }
    bool isEmpty() const { return m_events.empty(); }
    const std::vector<Event> &events() const { return m_events; }
    const std::array<QPointF, PartCount> &startPlaces() const { return m_start; }
    const std::array<QPointF, PartCount> &finalPlaces() const { return m_final; }
    QSizeF bounds() const { return m_bounds; }
    // From the blind start to お披露目 (or to the last event, unfinished).
    int durationMs() const;

    // The same attempt with every pause longer than maxPauseMs cut down to
    // it: a player who thought for half a minute before the first drag is
    // not made to watch that half minute again. Moves keep their speed.
    RoundRecording compacted(int maxPauseMs) const;

private:
    int32_t sinceStart(int64_t now);
    void add(const Event &event);
    // Room for one more event: every other move goes (and moves must then
    // lie further apart), or, with no moves left, the oldest drag is folded
    // into where the parts start.
    void makeRoom();

    bool m_recording = false;
    bool m_finished = false;
    int64_t m_startedAt = 0;
    int32_t m_lastMs = 0;
    int32_t m_endMs = 0;
    int m_minMoveMs = MinMoveMs;
    QSizeF m_bounds;
    std::array<QPointF, PartCount> m_start {};
    std::array<QPointF, PartCount> m_final {};
    std::vector<Event> m_events;
};
