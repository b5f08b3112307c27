/*
 * Collects the drags of a blind attempt as timed events and keeps their number in check. begin()
 * opens the recording and finish() closes it; pick-ups, moves and drops outside that span are
 * ignored. Each event gets its time from sinceStart() and enters through add(), which thins the
 * older events when the list is full. compacted() then makes a copy with shorter pauses.
 */
#include "rules/roundrecording.h"

#include <QLineF>
#include <algorithm>

void RoundRecording::clear()
{
    *this = RoundRecording();
}

void RoundRecording::begin(int64_t now, const std::array<QPointF, PartCount> &places, const QSizeF &bounds)
{
    clear();
    m_recording = true;
    m_startedAt = now;
    m_bounds = bounds;
    m_start = places;
    // A part that is never dragged thus has a final place too.
    m_final = places;
}

int32_t RoundRecording::sinceStart(int64_t now)
{
    // A clock is steady, but a recording never runs backwards even if one
    // is not: the replay's time only goes forward.
    const int64_t ms = std::clamp<int64_t>(now - m_startedAt, 0, INT32_MAX);
    // The latest time also advances for moves that are then not kept.
    m_lastMs = std::max(m_lastMs, int32_t(ms));
    return m_lastMs;
}

void RoundRecording::pickUp(int64_t now, int part, const QPointF &place, const QSizeF &size)
{
    if (!m_recording || part < 0 || part >= PartCount)
        return;
    const QPointF middle = place + QPointF(size.width(), size.height()) / 2.0;
    add({ sinceStart(now), int8_t(part), Kind::PickUp, middle, place });
}

void RoundRecording::move(int64_t now, int part, const QPointF &pointer, const QPointF &place)
{
    if (!m_recording || part < 0 || part >= PartCount)
        return;
    const int32_t ms = sinceStart(now);
    if (!m_events.empty()) {
        const Event &last = m_events.back();
        // The last event may be the pick-up itself. Both distance and time must be reached: after
        // a move at 0 ms, one at 10 ms is left out however far it went, and one at 20 ms is kept
        // if it lies a pixel away. A drop never suppresses what follows.
        if (last.part == part && last.kind != Kind::Drop
            && (QLineF(last.pointer, pointer).length() < MinMovePixels || ms - last.ms < m_minMoveMs))
            return;
    }
    add({ ms, int8_t(part), Kind::Move, pointer, place });
}

void RoundRecording::drop(int64_t now, int part, const QPointF &pointer, const QPointF &place)
{
    if (!m_recording || part < 0 || part >= PartCount)
        return;
    add({ sinceStart(now), int8_t(part), Kind::Drop, pointer, place });
    m_final[size_t(part)] = place;
}

void RoundRecording::finish(int64_t now, const std::array<QPointF, PartCount> &places)
{
    if (!m_recording)
        return;
    // The end time is taken while still recording; a second finish() changes nothing.
    m_endMs = sinceStart(now);
    m_final = places;
    m_recording = false;
    m_finished = true;
}

int RoundRecording::durationMs() const
{
    if (m_finished)
        return m_endMs;
    return m_events.empty() ? 0 : m_events.back().ms;
}

void RoundRecording::add(const Event &event)
{
    if (int(m_events.size()) >= MaxEvents)
        makeRoom();
    m_events.push_back(event);
}

void RoundRecording::makeRoom()
{
    const bool anyMove = std::any_of(m_events.begin(), m_events.end(), [](const Event &e) { return e.kind == Kind::Move; });
    if (anyMove) {
        // Every second move of the round goes, and from now on moves lie
        // twice as far apart in time: the paths keep their shape, coarser.
        std::vector<Event> kept;
        kept.reserve(m_events.size());
        bool skip = false;
        for (const Event &e : m_events) {
            if (e.kind == Kind::Move) {
                skip = !skip;
                // The first move is kept, the second goes, the third is kept, and so on; pick-ups
                // and drops all stay.
                if (!skip)
                    continue;
            }
            kept.push_back(e);
        }
        m_events = std::move(kept);
        // The gap grows from 15 to 30 to 60 ms with each thinning.
        m_minMoveMs *= 2;
        return;
    }
    // Only pick-ups and drops: the oldest drag is over and done with, and
    // the replay starts from where it left its part.
    const auto firstDrop = std::find_if(m_events.begin(), m_events.end(), [](const Event &e) { return e.kind == Kind::Drop; });
    // With no drop to fold in, just the oldest event is given up.
    if (firstDrop == m_events.end()) {
        m_events.erase(m_events.begin());
        return;
    }
    // The start place must be taken before the erase, which removes the drop it is read from.
    m_start[size_t(firstDrop->part)] = firstDrop->place;
    m_events.erase(m_events.begin(), firstDrop + 1);
}

RoundRecording RoundRecording::compacted(int maxPauseMs) const
{
    RoundRecording out = *this;
    int32_t cut = 0;
    int32_t previous = 0;
    // Pauses are measured between original times, and the cut adds up. With a limit of 1000,
    // events at 30000, 30100 and 33000 come out at 1000, 1100 and 2100.
    for (Event &e : out.m_events) {
        const int32_t original = e.ms;
        cut += std::max(0, original - previous - maxPauseMs);
        previous = original;
        e.ms = original - cut;
    }
    // The wait between the last event and the unveiling is shortened in the same way.
    if (m_finished) {
        cut += std::max(0, m_endMs - previous - maxPauseMs);
        out.m_endMs = m_endMs - cut;
    }
    out.m_lastMs = std::max(0, m_lastMs - cut);
    return out;
}
