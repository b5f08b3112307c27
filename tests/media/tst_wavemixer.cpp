#include "media/wavemixer.h"

#include <QtTest>

#include <memory>
#include <vector>

namespace {

// The samples in these tests are sums of a few powers of two, so that a mix
// adds up exactly and compares as equal.
WaveBank::Samples sound(std::vector<float> samples)
{
    return std::make_shared<const std::vector<float>>(std::move(samples));
}

// A sound holding `value` in every one of its `length` samples, so that a
// mix tells which sounds are in it.
WaveBank::Samples tone(float value, size_t length = 100)
{
    return sound(std::vector<float>(length, value));
}

// One sample of the mix over silence.
float mixOne(WaveMixer &mixer)
{
    float out = 0.0f;
    mixer.addTo(&out, 1);
    return out;
}

} // namespace

class WaveMixerTest : public QObject
{
    Q_OBJECT

private slots:
    void soundIsAddedOverTheMusicUntilItEnds();
    void soundsStartedApartOverlap();
    void busyVoicesGiveWayOldestFirst();
    void aVoiceThatEndedIsReusedFirst();
    void stopAllSilences();
    void clipKeepsTheMixWithinRange();
};

void WaveMixerTest::soundIsAddedOverTheMusicUntilItEnds()
{
    WaveMixer mixer;
    mixer.start(nullptr); // an undecodable file: nothing starts
    mixer.start(sound({}));
    QCOMPARE(mixer.activeVoices(), 0);

    mixer.start(sound({0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f}));
    QCOMPARE(mixer.activeVoices(), 1);
    std::vector<float> music(4, 0.25f);
    QVERIFY(mixer.addTo(music.data(), music.size()));
    QCOMPARE(music, (std::vector<float>{0.375f, 0.5f, 0.625f, 0.75f}));
    QCOMPARE(mixer.activeVoices(), 1);

    // The rest of the sound, then the music alone.
    music.assign(4, 0.25f);
    QVERIFY(mixer.addTo(music.data(), music.size()));
    QCOMPARE(music, (std::vector<float>{0.875f, 1.0f, 0.25f, 0.25f}));
    QCOMPARE(mixer.activeVoices(), 0);
    music.assign(4, 0.25f);
    QVERIFY(!mixer.addTo(music.data(), music.size()));
    QCOMPARE(music, std::vector<float>(4, 0.25f));
}

void WaveMixerTest::soundsStartedApartOverlap()
{
    WaveMixer mixer;
    mixer.start(sound({1, 2, 3, 4}));
    std::vector<float> first(2, 0.0f);
    QVERIFY(mixer.addTo(first.data(), first.size()));
    mixer.start(sound({10, 20, 30, 40}));
    QCOMPARE(mixer.activeVoices(), 2);
    std::vector<float> out(4, 0.0f);
    mixer.addTo(out.data(), out.size());
    // The first from its third sample, the second from its start.
    QCOMPARE(out, (std::vector<float>{13, 24, 30, 40}));
    QCOMPARE(mixer.activeVoices(), 0);
}

void WaveMixerTest::busyVoicesGiveWayOldestFirst()
{
    WaveMixer mixer;
    float all = 0.0f;
    for (int k = 1; k <= WaveMixer::MaxVoices; ++k) {
        mixer.start(tone(float(1 << k)));
        all += float(1 << k);
    }
    QCOMPARE(mixer.activeVoices(), WaveMixer::MaxVoices);
    QCOMPARE(mixOne(mixer), all);

    // One more: the first sound gives way, the others play on.
    mixer.start(tone(1.0f));
    QCOMPARE(mixer.activeVoices(), WaveMixer::MaxVoices);
    QCOMPARE(mixOne(mixer), all - 2.0f + 1.0f);
    // And another: now the second, the oldest left.
    mixer.start(tone(1.0f));
    QCOMPARE(mixOne(mixer), all - 2.0f - 4.0f + 2.0f);
}

void WaveMixerTest::aVoiceThatEndedIsReusedFirst()
{
    WaveMixer mixer;
    float all = 0.0f;
    for (int k = 1; k <= WaveMixer::MaxVoices; ++k) {
        // The third sound is one sample long and ends at the first mix.
        mixer.start(tone(float(1 << k), k == 3 ? 1 : 100));
        all += float(1 << k);
    }
    QCOMPARE(mixOne(mixer), all);
    QCOMPARE(mixer.activeVoices(), WaveMixer::MaxVoices - 1);
    // A new sound takes the free voice: the oldest one is still heard.
    mixer.start(tone(1.0f));
    QCOMPARE(mixer.activeVoices(), WaveMixer::MaxVoices);
    QCOMPARE(mixOne(mixer), all - 8.0f + 1.0f);
}

void WaveMixerTest::stopAllSilences()
{
    WaveMixer mixer;
    mixer.start(tone(0.5f));
    mixer.start(tone(0.25f));
    mixer.stopAll();
    QCOMPARE(mixer.activeVoices(), 0);
    float out = 0.125f;
    QVERIFY(!mixer.addTo(&out, 1));
    QCOMPARE(out, 0.125f);
}

void WaveMixerTest::clipKeepsTheMixWithinRange()
{
    std::vector<float> mix{-3.0f, -1.0f, -0.5f, 0.0f, 0.999f, 1.0f, 1.5f};
    WaveMixer::clip(mix.data(), mix.size());
    QCOMPARE(mix, (std::vector<float>{-1.0f, -1.0f, -0.5f, 0.0f, 0.999f, 1.0f, 1.0f}));
}

QTEST_GUILESS_MAIN(WaveMixerTest)
#include "tst_wavemixer.moc"
