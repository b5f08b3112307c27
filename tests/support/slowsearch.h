#pragma once

#include "vision/facesearch.h"

#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <memory>

// A detector that finds nothing, and whose first face search (when held)
// takes as long as the test wants: it ends when it is released or, unless
// it is deaf (a stage that cannot be left half-way), when it is told to
// stop, and says whether it was.
class SlowSearch final : public FaceSearch
{
public:
    struct State
    {
        std::atomic_bool hold = true;
        bool deaf = false;
        std::atomic_int searches = 0;
        std::atomic_bool released = false;
        std::atomic_bool sawStop = false;
        QSemaphore started;
        QSemaphore ended;
    };
    explicit SlowSearch(std::shared_ptr<State> state) : m_state(std::move(state)) { }
    bool available() const override { return true; }
    std::optional<QRect> findFace(const QImage &picture, const std::atomic_bool *stop) const override
    {
        findFaces(picture, stop);
        return std::nullopt;
    }
    std::vector<QRect> findFaces(const QImage &, const std::atomic_bool *stop) const override
    {
        if (!m_state->hold || m_state->searches++ != 0)
            return {};
        m_state->started.release();
        while (!m_state->released && !(!m_state->deaf && stop && *stop))
            QThread::msleep(2);
        m_state->sawStop = stop && *stop;
        m_state->ended.release();
        return {};
    }
    PartProposals findParts(const QImage &, const std::optional<QRect> &, const std::atomic_bool *) const override
    {
        return PartProposals();
    }
    QImage fillHoles(const QImage &, const std::vector<QRect> &) const override { return QImage(); }

private:
    std::shared_ptr<State> m_state;
};
