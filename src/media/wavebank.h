#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

// Wave files decoded once to the mixer's format (interleaved stereo float at
// the mixer's rate) and kept for the rest of the run: the game plays the same
// two short sounds again and again.
class WaveBank
{
public:
    using Samples = std::shared_ptr<const std::vector<float>>;

    explicit WaveBank(int sampleRate);

    // The decoded sound, or null when the file is missing or not a wave file
    // SDL can read. Failures are not remembered, so a file that appears later
    // still plays.
    Samples get(const QString &path);

    // Decodes without caching; exposed for tests.
    static Samples decode(const QString &path, int sampleRate);

private:
    int m_sampleRate;
    std::mutex m_mutex;
    QHash<QString, Samples> m_cache;
};
