#include "assetgen/assetgen.h"
#include "assetgen/audio.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace audio {

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2.0 * kPi;
// Peak level after normalising: leaves about 1.4 dB of headroom so that no
// player's resampling pushes a sample into clipping.
constexpr double kPeak = 0.85;

void putLe16(QByteArray &out, uint16_t v)
{
    char b[2];
    qToLittleEndian<quint16>(v, b);
    out.append(b, 2);
}

void putLe32(QByteArray &out, uint32_t v)
{
    char b[4];
    qToLittleEndian<quint32>(v, b);
    out.append(b, 4);
}

void normalise(QVector<float> &samples, double peak)
{
    float maxAbs = 0.0f;
    for (float s : samples)
        maxAbs = std::max(maxAbs, std::fabs(s));
    if (maxAbs <= 0.0f)
        return;
    const float gain = float(peak / maxAbs);
    for (float &s : samples)
        s *= gain;
}

// A raised-cosine fade over the last `seconds`, so the file never ends on a
// cut-off waveform (an audible click).
void fadeOut(QVector<float> &interleaved, int channels, double seconds)
{
    const int frames = interleaved.size() / channels;
    const int fadeFrames = std::min(frames, int(seconds * kRate));
    for (int i = 0; i < fadeFrames; ++i) {
        const int frame = frames - fadeFrames + i;
        const double g = 0.5 * (1.0 + std::cos(kPi * double(i) / fadeFrames));
        for (int c = 0; c < channels; ++c)
            interleaved[frame * channels + c] *= float(g);
    }
}

} // namespace

QByteArray wavBytes(const QVector<float> &interleaved, int channels, int sampleRate)
{
    const uint32_t dataBytes = uint32_t(interleaved.size()) * 2u;
    QByteArray out;
    out.reserve(int(44 + dataBytes));
    out.append("RIFF", 4);
    putLe32(out, 36 + dataBytes);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    putLe32(out, 16);
    putLe16(out, 1); // PCM
    putLe16(out, uint16_t(channels));
    putLe32(out, uint32_t(sampleRate));
    putLe32(out, uint32_t(sampleRate * channels * 2));
    putLe16(out, uint16_t(channels * 2));
    putLe16(out, 16);
    out.append("data", 4);
    putLe32(out, dataBytes);
    for (float s : interleaved) {
        const double clamped = std::clamp(double(s), -1.0, 1.0);
        putLe16(out, uint16_t(int16_t(std::lround(clamped * 32767.0))));
    }
    return out;
}

QByteArray bellPealWav()
{
    // Partials of a tuned church bell relative to its prime (hum, prime,
    // tierce, quint, nominal and the upper partials), with their weights.
    struct Partial { double ratio; double amp; };
    static const Partial partials[] = {
        {0.5, 0.35}, {1.0, 0.50}, {1.183, 0.42}, {1.506, 0.20}, {2.0, 0.60},
        {2.514, 0.24}, {2.662, 0.20}, {3.011, 0.14}, {4.166, 0.09},
        {5.433, 0.05}, {6.796, 0.03},
    };
    // Eight bells ringing down a G major scale, "rounds" fashion.
    static const int scale[] = {79, 78, 76, 74, 72, 71, 69, 67};
    constexpr int bellCount = 8;
    constexpr double strikeGap = 0.19;
    constexpr double duration = 2.6;
    const int frames = int(duration * kRate);

    QVector<float> out(frames * 2, 0.0f);
    Rng rng(0x5EED0B311ull);
    for (int b = 0; b < bellCount; ++b) {
        const double prime = 440.0 * std::pow(2.0, (scale[b] - 69) / 12.0);
        const double onset = 0.02 + b * strikeGap + rng.range(-0.008, 0.008);
        const double loud = rng.range(0.85, 1.0);
        // Equal-power pan from left to right across the peal.
        const double pan = 0.2 + 0.6 * double(b) / (bellCount - 1);
        const double gl = std::cos(pan * kPi / 2), gr = std::sin(pan * kPi / 2);
        const int start = int(onset * kRate);

        struct Osc { double freq, amp, tau, phase; };
        QVector<Osc> oscs;
        for (const Partial &p : partials) {
            // Higher partials die sooner; the hum rings on longest.
            const double tau = 1.5 / std::pow(p.ratio, 0.9);
            // Each partial is a slightly split pair: the slow beating of a
            // real, not quite round bell.
            const double split = 1.0 + rng.range(0.0008, 0.002);
            const double phase = rng.range(0.0, kTwoPi);
            oscs.append({prime * p.ratio * split, p.amp * 0.5, tau, phase});
            oscs.append({prime * p.ratio / split, p.amp * 0.5, tau, phase});
        }
        double clickLp = 0.0;
        for (int i = start; i < frames; ++i) {
            const double t = double(i - start) / kRate;
            const double attack = std::min(1.0, t / 0.0015);
            double s = 0.0;
            for (const Osc &o : oscs)
                s += o.amp * std::exp(-t / o.tau) * std::sin(kTwoPi * o.freq * t + o.phase);
            // The clapper's knock: a few milliseconds of dull noise.
            if (t < 0.012) {
                clickLp += 0.25 * (rng.range(-1.0, 1.0) - clickLp);
                s += 0.6 * clickLp * std::exp(-t / 0.003);
            }
            s *= attack * loud;
            out[i * 2] += float(s * gl);
            out[i * 2 + 1] += float(s * gr);
        }
    }
    fadeOut(out, 2, 0.3);
    normalise(out, kPeak);
    return wavBytes(out, 2, kRate);
}

QByteArray bubbleWav()
{
    constexpr double duration = 1.0;
    const int frames = int(duration * kRate);
    QVector<float> out(frames, 0.0f);
    Rng rng(0xB0BB1E5ull);

    // The splash: noise, band-limited by two one-pole low-passes (their
    // difference keeps the mid band), with a sharp hit and a short wash.
    double lpFast = 0.0, lpSlow = 0.0;
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        const double env = std::min(1.0, t / 0.004)
                           * (std::exp(-t / 0.06) + 0.2 * std::exp(-t / 0.18));
        const double n = rng.range(-1.0, 1.0);
        lpFast += 0.3 * (n - lpFast);
        lpSlow += 0.04 * (n - lpSlow);
        out[i] += float(0.9 * env * (lpFast - lpSlow));
    }

    // Bubbles: each one rings briefly at a pitch that rises as it nears the
    // surface. They crowd in just after the splash and thin out later.
    constexpr int bubbleCount = 22;
    for (int k = 0; k < bubbleCount; ++k) {
        const double onset = 0.04 + 0.78 * std::pow(rng.uniform(), 1.5);
        const double f0 = rng.range(380.0, 1500.0);
        const double tau = rng.range(0.012, 0.035);
        const double rise = rng.range(0.4, 1.2); // share of f0 gained over its life
        const double len = 6.0 * tau;
        const double amp = rng.range(0.25, 0.55) * (1.0 - 0.45 * onset);
        const int start = int(onset * kRate);
        const int end = std::min(frames, start + int(len * kRate));
        double phase = 0.0;
        for (int i = start; i < end; ++i) {
            const double t = double(i - start) / kRate;
            const double f = f0 * (1.0 + rise * t / len);
            phase += kTwoPi * f / kRate;
            const double env = std::min(1.0, t / 0.001) * std::exp(-t / tau);
            out[i] += float(amp * env * std::sin(phase));
        }
    }
    fadeOut(out, 1, 0.06);
    normalise(out, kPeak);
    return wavBytes(out, 1, kRate);
}

QByteArray drumRollWav()
{
    // Snare strokes crowding closer and closer (a roll that speeds up and
    // swells), then one hit: snare, bass drum and a crash together. The hit
    // lands at RollSeconds, when the spotlight's count reaches the score.
    constexpr double RollSeconds = 1.5;
    constexpr double duration = 2.4;
    const int frames = int(duration * kRate);
    QVector<float> out(frames, 0.0f);
    Rng rng(0xD2D7A0Cull);

    // One snare stroke: a burst of noise through a band-pass (the wires)
    // over a short, falling tone (the drum's head).
    const auto stroke = [&](double onset, double amp, double tau) {
        const int start = int(onset * kRate);
        const int end = std::min(frames, start + int(8.0 * tau * kRate));
        double lpFast = 0.0, lpSlow = 0.0, phase = rng.range(0.0, kTwoPi);
        for (int i = start; i < end; ++i) {
            const double t = double(i - start) / kRate;
            const double env = std::min(1.0, t / 0.0008) * std::exp(-t / tau);
            const double n = rng.range(-1.0, 1.0);
            lpFast += 0.55 * (n - lpFast);
            lpSlow += 0.06 * (n - lpSlow);
            phase += kTwoPi * (185.0 + 60.0 * std::exp(-t / 0.01)) / kRate;
            const double head = 0.45 * std::exp(-t / (0.6 * tau)) * std::sin(phase);
            out[i] += float(amp * (env * (lpFast - lpSlow) + head * std::min(1.0, t / 0.0008)));
        }
    };

    // The gap between strokes shrinks from about a ninth of a second to a
    // thirty-fifth as the roll goes on, a little uneven as a hand plays it.
    for (double t = 0.0; t < RollSeconds - 0.03;) {
        const double progress = t / RollSeconds;
        const double amp = 0.28 + 0.5 * progress * progress;
        stroke(t, amp * rng.range(0.85, 1.0), 0.035);
        t += (0.11 - 0.082 * std::pow(progress, 0.8)) * rng.range(0.94, 1.06);
    }

    // The hit.
    stroke(RollSeconds, 1.3, 0.06);
    const int hit = int(RollSeconds * kRate);
    double phase = 0.0, lp = 0.0, prev = 0.0;
    for (int i = hit; i < frames; ++i) {
        const double t = double(i - hit) / kRate;
        // The bass drum: a thump whose pitch falls from 120 Hz to 50 Hz.
        phase += kTwoPi * (50.0 + 70.0 * std::exp(-t / 0.03)) / kRate;
        const double kick = 1.1 * std::min(1.0, t / 0.001) * std::exp(-t / 0.16) * std::sin(phase);
        // The crash: bright noise (what a low-pass leaves out) ringing on.
        const double n = rng.range(-1.0, 1.0);
        lp += 0.2 * (n - lp);
        const double bright = (n - lp) - 0.5 * prev;
        prev = n - lp;
        const double crash = 0.55 * std::min(1.0, t / 0.002) * (std::exp(-t / 0.5) + 0.5 * std::exp(-t / 0.08)) * bright;
        out[i] += float(kick + crash);
    }
    fadeOut(out, 1, 0.25);
    normalise(out, kPeak);
    return wavBytes(out, 1, kRate);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    const bool ok = f.write(bytes) == bytes.size();
    f.close();
    if (!ok)
        std::fprintf(stderr, "assetgen: short write to %s\n", qPrintable(path));
    return ok;
}

} // namespace audio

int writeAudio(const QString &assetsDir)
{
    const QString dataDir = assetsDir + QStringLiteral("/data");
    if (!QDir().mkpath(dataDir)) {
        std::fprintf(stderr, "assetgen: cannot create %s\n", qPrintable(dataDir));
        return 1;
    }
    bool ok = true;
    ok &= audio::writeFile(dataDir + QStringLiteral("/Zorurava.mid"), audio::carolMidi());
    ok &= audio::writeFile(dataDir + QStringLiteral("/Bellpeal.wav"), audio::bellPealWav());
    ok &= audio::writeFile(dataDir + QStringLiteral("/Bubble1.wav"), audio::bubbleWav());
    ok &= audio::writeFile(dataDir + QStringLiteral("/Drumroll.wav"), audio::drumRollWav());
    return ok ? 0 : 1;
}
