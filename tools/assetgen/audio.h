#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <cstdint>

// Pieces of the audio writer, shared between its source files.
namespace audio {

// Small deterministic generator: every run of the tool writes the same bytes.
class Rng
{
public:
    explicit Rng(uint64_t seed) : m_state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return m_state;
    }
    // Uniform in [0, 1).
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    uint64_t m_state;
};

// Interleaved float samples in -1 … 1 become a 16-bit PCM RIFF/WAVE file.
QByteArray wavBytes(const QVector<float> &interleaved, int channels, int sampleRate);

QByteArray bellPealWav();
QByteArray bubbleWav();
QByteArray drumRollWav();
QByteArray carolMidi();

bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace audio
