// The background song: our own arrangement of "Jingle Bells" (J. Pierpont,
// 1857; the tune is in the public domain) in G major, 4/4, 128 beats a
// minute, written as a type-1 Standard MIDI File.
//
// Form: 2-bar bell intro, verse, chorus, chorus again with the glockenspiel
// doubling the tune, 2-bar tag (C, C minor, D7) that turns back to the
// intro. The game loops the song by seeking to 0, so the file ends exactly
// on the last beat of the tag, on the dominant, with no silent tail.

#include "assetgen/audio.h"

#include <QMap>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace audio {

namespace {

constexpr int kTpq = 480;
constexpr int kBar = 4 * kTpq;
constexpr int kTempoUsPerQuarter = 468750; // 128 bpm

enum Channel { Melody = 0, Strings = 1, Bass = 2, Bells = 3, Piano = 4, Drums = 9 };

// Drum-kit keys.
constexpr int kKick = 36;
constexpr int kSideStick = 37;
constexpr int kCrash = 49;
constexpr int kTambourine = 54;
constexpr int kOpenTriangle = 81;
constexpr int kSleighBell = 83;

struct Note
{
    int tick;
    int key;
    int vel;
    int dur;
};

enum class Section { Intro, Verse, Chorus1, Chorus2, Outro };

struct Bar
{
    Section section;
    int index;            // bar number within its section
    QStringList chords;   // one chord a bar, or two (one a half-bar)
};

struct Chord
{
    QVector<int> voicing; // strings and piano, around middle C
    int bassRoot;         // D2 … C#3
    int bassFifth;
};

const QMap<QString, Chord> &chordTable()
{
    static const QMap<QString, Chord> table = {
        {"G", {{59, 62, 67}, 43, 50}},
        {"G7", {{59, 62, 65}, 43, 50}},
        {"G/D", {{59, 62, 67}, 38, 50}},
        {"C", {{60, 64, 67}, 48, 43}},
        {"Cm", {{60, 63, 67}, 48, 43}},
        {"Am", {{57, 60, 64}, 45, 40}},
        {"Am7", {{57, 60, 64, 67}, 45, 40}},
        {"D", {{57, 62, 66}, 38, 45}},
        {"D7", {{57, 60, 66}, 38, 45}},
        {"A7", {{57, 61, 64, 67}, 45, 40}},
    };
    return table;
}

// "D4 B4 A4 G4 | D4:3 D4:.5 D4:.5" — note name, optional #/b, octave
// (C4 = 60), optional length in beats (default 1); "r" is a rest. Bar lines
// are only for the reader and may touch the notes.
QVector<Note> parseLine(const QString &text, int startTick, int transpose, int baseVel)
{
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    QVector<Note> out;
    int tick = startTick;
    QString plain = text;
    plain.replace(QLatin1Char('|'), QLatin1Char(' '));
    const QStringList tokens = plain.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &tok : tokens) {
        const QStringList parts = tok.split(QLatin1Char(':'));
        const double beats = parts.size() > 1 ? parts.at(1).toDouble() : 1.0;
        const int len = int(beats * kTpq + 0.5);
        const QString name = parts.at(0);
        if (name != QLatin1String("r")) {
            int pos = 0;
            int key = semis[name.at(pos++).toLatin1() - 'A'];
            if (name.at(pos) == QLatin1Char('#')) { ++key; ++pos; }
            else if (name.at(pos) == QLatin1Char('b')) { --key; ++pos; }
            const int octave = name.mid(pos).toInt();
            key += 12 * (octave + 1) + transpose;
            out.append({tick, key, baseVel, len});
        }
        tick += len;
    }
    return out;
}

// The tune, written an octave below where the flute plays it.
const char *const kVerse =
    "D4 B4 A4 G4 | D4:3 D4:.5 D4:.5 | D4 B4 A4 G4 | E4:4 |"
    "E4 C5 B4 A4 | F#4:4 | D5 D5 C5 A4 | B4:4 |"
    "D4 B4 A4 G4 | D4:3 r:1 | D4 B4 A4 G4 | E4:3 E4:1 |"
    "E4 C5 B4 A4 | D5 D5 D5 D5 | E5 D5 C5 A4 | G4:4";
const char *const kChorus =
    "B4 B4 B4:2 | B4 B4 B4:2 | B4 D5 G4:1.5 A4:.5 | B4:4 |"
    "C5 C5 C5:1.5 C5:.5 | C5 B4 B4 B4:.5 B4:.5 | B4 A4 A4 B4 | A4:2 D5:2 |"
    "B4 B4 B4:2 | B4 B4 B4:2 | B4 D5 G4:1.5 A4:.5 | B4:4 |"
    "C5 C5 C5:1.5 C5:.5 | C5 B4 B4 B4:.5 B4:.5 | D5 D5 C5 A4 | G4:4";
const char *const kOutroTune = "E5:2 Eb5:2 | D5:3 r:1";

const char *const kVerseChords[16] = {
    "G", "G", "G|G7", "C", "Am", "D", "D7", "G",
    "G", "G", "G|G7", "C", "Am", "G/D", "Am7|D7", "G"};
const char *const kChorusChords[16] = {
    "G", "G", "G", "G|G7", "C", "C|G", "A7", "D7",
    "G", "G", "G", "G|G7", "C", "C|G", "D7", "G"};

QVector<Bar> songBars()
{
    QVector<Bar> bars;
    auto add = [&bars](Section s, int i, const char *chords) {
        bars.append({s, i, QString::fromLatin1(chords).split(QLatin1Char('|'))});
    };
    add(Section::Intro, 0, "G");
    add(Section::Intro, 1, "D7");
    for (int i = 0; i < 16; ++i)
        add(Section::Verse, i, kVerseChords[i]);
    for (int i = 0; i < 16; ++i)
        add(Section::Chorus1, i, kChorusChords[i]);
    for (int i = 0; i < 16; ++i)
        add(Section::Chorus2, i, kChorusChords[i]);
    add(Section::Outro, 0, "C|Cm");
    add(Section::Outro, 1, "D7");
    return bars;
}

int firstBarOf(const QVector<Bar> &bars, Section s)
{
    for (int i = 0; i < bars.size(); ++i)
        if (bars.at(i).section == s)
            return i;
    return 0;
}

class Arranger
{
public:
    Arranger() : m_rng(0xCA401ull), m_bars(songBars()) {}

    int endTick() const { return int(m_bars.size()) * kBar; }

    void build()
    {
        melody();
        bells();
        for (int b = 0; b < m_bars.size(); ++b) {
            harmony(b);
            bass(b);
            drums(b);
        }
    }

    QVector<Note> notes[16];

private:
    // A little life in the dynamics: the same seed gives the same file.
    int humanise(int vel, int spread = 4)
    {
        const int v = vel + int(m_rng.range(-spread, spread + 1));
        return std::clamp(v, 1, 127);
    }

    static int accent(int tick)
    {
        const int inBar = tick % kBar;
        if (inBar == 0)
            return 8;
        if (inBar == 2 * kTpq)
            return 4;
        return inBar % kTpq == 0 ? 0 : -6;
    }

    void addLine(Channel ch, const QVector<Note> &line, double gate, int minGap)
    {
        for (Note n : line) {
            n.vel = humanise(n.vel + accent(n.tick));
            n.dur = std::max(30, std::min(int(n.dur * gate), n.dur - minGap));
            notes[ch].append(n);
        }
    }

    void melody()
    {
        const int verse = firstBarOf(m_bars, Section::Verse) * kBar;
        const int chorus1 = firstBarOf(m_bars, Section::Chorus1) * kBar;
        const int chorus2 = firstBarOf(m_bars, Section::Chorus2) * kBar;
        const int outro = firstBarOf(m_bars, Section::Outro) * kBar;
        addLine(Melody, parseLine(kVerse, verse, 12, 110), 0.92, 24);
        addLine(Melody, parseLine(kChorus, chorus1, 12, 114), 0.9, 24);
        addLine(Melody, parseLine(kChorus, chorus2, 12, 118), 0.9, 24);
        addLine(Melody, parseLine(kOutroTune, outro, 12, 108), 0.95, 24);
    }

    void bells()
    {
        const int intro = firstBarOf(m_bars, Section::Intro) * kBar;
        const int chorus1 = firstBarOf(m_bars, Section::Chorus1) * kBar;
        const int chorus2 = firstBarOf(m_bars, Section::Chorus2) * kBar;
        const int outro = firstBarOf(m_bars, Section::Outro) * kBar;
        // Intro: a G arpeggio up, a D7 one down into the verse.
        addLine(Bells, parseLine("G5 B5 D6 G6 | F#6 D6 C6 A5", intro, 0, 100), 0.6, 0);
        // First chorus: bell answers in the gaps of the tune.
        const char *const fills[16] = {
            "r:2 G5:.5 B5:.5 D6", "r:2 G5:.5 B5:.5 D6", nullptr,
            "r:2 D6:.5 B5:.5 G5:.5 F5:.5", nullptr, nullptr, nullptr, "r:3 F#5:.5 A5:.5",
            "r:2 G5:.5 B5:.5 D6", "r:2 G5:.5 B5:.5 D6", nullptr,
            "r:2 D6:.5 B5:.5 G5:.5 F5:.5", nullptr, nullptr, nullptr, "r:1 G5 B5 D6"};
        for (int i = 0; i < 16; ++i)
            if (fills[i])
                addLine(Bells, parseLine(fills[i], chorus1 + i * kBar, 0, 96), 0.6, 0);
        // Second chorus: the bells double the tune.
        addLine(Bells, parseLine(kChorus, chorus2, 12, 96), 0.6, 0);
        // Tag: C and C minor broken chords, then D7 climbing back to the top.
        addLine(Bells, parseLine("E5:.5 G5:.5 C6:.5 G5:.5 Eb5:.5 G5:.5 C6:.5 G5:.5 |"
                                 "D5 F#5 A5 C6", outro, 0, 98), 0.6, 0);
    }

    int sectionLevel(Section s) const
    {
        switch (s) {
        case Section::Verse: return 0;
        case Section::Chorus1: return 6;
        case Section::Chorus2: return 10;
        default: return 3;
        }
    }

    void harmony(int b)
    {
        const Bar &bar = m_bars.at(b);
        const int start = b * kBar;
        const int half = kBar / bar.chords.size();
        const int level = sectionLevel(bar.section);
        for (int c = 0; c < bar.chords.size(); ++c) {
            const Chord &chord = chordTable().value(bar.chords.at(c));
            const int t = start + c * half;
            // Strings hold the chord, slightly detached so changes breathe.
            QVector<int> keys = chord.voicing;
            // The choruses open the chord up with the bottom note doubled
            // an octave higher, still below the tune.
            if (bar.section == Section::Chorus1 || bar.section == Section::Chorus2)
                keys.append(keys.first() + 12);
            for (int key : keys)
                notes[Strings].append({t, key, humanise(48 + level, 3), half - 20});
            // Piano answers the bass on beats 2 and 4: the sleigh's trot.
            for (int beat = 0; beat < 4; ++beat) {
                const int bt = start + beat * kTpq;
                if (beat % 2 == 1 && bt >= t && bt < t + half)
                    for (int key : chord.voicing)
                        notes[Piano].append({bt, key, humanise(80 + level, 3), kTpq * 2 / 5});
            }
        }
    }

    void bass(int b)
    {
        const Bar &bar = m_bars.at(b);
        const int start = b * kBar;
        const Chord &first = chordTable().value(bar.chords.first());
        const Chord &last = chordTable().value(bar.chords.last());
        // The song loops, so the last bar leads into the first.
        const Bar &nextBar = m_bars.at((b + 1) % m_bars.size());
        const Chord &next = chordTable().value(nextBar.chords.first());

        auto put = [this, start](int beat, int key, int beats, int vel) {
            notes[Bass].append({start + beat * kTpq, key, humanise(vel, 3),
                                beats * kTpq * 9 / 10});
        };
        if (bar.section == Section::Verse) {
            if (bar.index == 15) {
                // Walk up into the chorus.
                put(0, 43, 1, 100); put(1, 45, 1, 90); put(2, 47, 1, 92); put(3, 50, 1, 90);
                return;
            }
            // Two in a bar: root and fifth, or the root of each chord; G to
            // G7 moves up to the third, which leads on into C.
            put(0, first.bassRoot, 2, 102);
            if (bar.chords.size() > 1)
                put(2, last.bassRoot == first.bassRoot ? last.bassRoot + 4 : last.bassRoot, 2, 94);
            else if (bar.chords.first().contains(QLatin1Char('/')))
                put(2, first.bassRoot + 12, 2, 94);
            else
                put(2, first.bassFifth, 2, 94);
            return;
        }
        // Four in a bar; a chromatic step from below into a new root.
        put(0, first.bassRoot, 1, 104);
        put(1, first.bassFifth, 1, 90);
        put(2, last.bassRoot, 1, 96);
        // (Only when the step is short: a leap of an octave is no lead-in.)
        if (next.bassRoot != last.bassRoot && std::abs(next.bassRoot - 1 - last.bassRoot) <= 8)
            put(3, next.bassRoot - 1, 1, 92);
        else
            put(3, last.bassFifth, 1, 90);
    }

    void drums(int b)
    {
        const Bar &bar = m_bars.at(b);
        const int start = b * kBar;
        auto hit = [this, start](double beat, int key, int vel) {
            notes[Drums].append({start + int(beat * kTpq), key, humanise(vel, 5), kTpq / 8});
        };
        const bool chorus = bar.section == Section::Chorus1 || bar.section == Section::Chorus2;
        const int bellOn = chorus ? 108 : bar.section == Section::Verse ? 90 : 98;
        for (int e = 0; e < 8; ++e)
            hit(e * 0.5, kSleighBell, e % 2 == 0 ? bellOn : bellOn - 24);
        if (bar.section != Section::Intro) {
            hit(0, kKick, chorus ? 92 : 76);
            if (bar.section != Section::Outro)
                hit(2, kKick, chorus ? 86 : 70);
        }
        if (chorus) {
            hit(1, kSideStick, 76);
            hit(3, kSideStick, 80);
            if (bar.index == 0)
                hit(0, kCrash, 84);
            if (bar.index == 7)
                hit(2, kTambourine, 112); // "…sleigh, hey!"
        }
        if (bar.index == 0 && (bar.section == Section::Intro || bar.section == Section::Verse
                               || bar.section == Section::Outro))
            hit(0, kOpenTriangle, 90);
    }

    Rng m_rng;
    QVector<Bar> m_bars;
};

void putVarLen(QByteArray &out, uint32_t v)
{
    char buf[5];
    int n = 0;
    buf[n++] = char(v & 0x7F);
    while ((v >>= 7) != 0)
        buf[n++] = char(0x80 | (v & 0x7F));
    while (n > 0)
        out.append(buf[--n]);
}

void putBe32(QByteArray &out, uint32_t v)
{
    out.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}

void putBe16(QByteArray &out, uint16_t v)
{
    out.append(char(v >> 8)).append(char(v));
}

struct Event
{
    int tick;
    int order; // at one tick: meta and controls, then note-offs, then note-ons
    QByteArray bytes;
};

QByteArray trackChunk(QVector<Event> events, int endTick)
{
    std::stable_sort(events.begin(), events.end(), [](const Event &a, const Event &b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    QByteArray body;
    int last = 0;
    for (const Event &e : events) {
        putVarLen(body, uint32_t(e.tick - last));
        body.append(e.bytes);
        last = e.tick;
    }
    putVarLen(body, uint32_t(endTick - last));
    body.append("\xFF\x2F\x00", 3);
    QByteArray chunk("MTrk");
    putBe32(chunk, uint32_t(body.size()));
    return chunk + body;
}

Event meta(int tick, int type, const QByteArray &data)
{
    QByteArray b;
    b.append(char(0xFF)).append(char(type));
    putVarLen(b, uint32_t(data.size()));
    b.append(data);
    return {tick, 0, b};
}

Event shortMsg(int tick, int order, int status, int d1, int d2 = -1)
{
    QByteArray b;
    b.append(char(status)).append(char(d1));
    if (d2 >= 0)
        b.append(char(d2));
    return {tick, order, b};
}

} // namespace

QByteArray carolMidi()
{
    Arranger arr;
    arr.build();
    const int end = arr.endTick();

    struct Part { Channel ch; int program; int volume; int pan; const char *name; };
    static const Part parts[] = {
        {Melody, 73, 127, 64, "Melody (flute)"},
        {Strings, 48, 96, 40, "Harmony (strings)"},
        {Bass, 32, 127, 64, "Bass"},
        {Bells, 10, 120, 86, "Bells (music box)"},
        {Piano, 0, 127, 90, "Piano"},
        {Drums, 0, 127, 64, "Sleigh bells and drums"},
    };

    QByteArray file("MThd");
    putBe32(file, 6);
    putBe16(file, 1);
    putBe16(file, uint16_t(1 + std::size(parts)));
    putBe16(file, kTpq);

    // Conductor track: name, 4/4, G major, tempo.
    QVector<Event> conductor;
    conductor.append(meta(0, 0x03, "Zorurava"));
    conductor.append(meta(0, 0x58, QByteArray("\x04\x02\x18\x08", 4)));
    conductor.append(meta(0, 0x59, QByteArray("\x01\x00", 2)));
    QByteArray tempo;
    tempo.append(char(kTempoUsPerQuarter >> 16)).append(char(kTempoUsPerQuarter >> 8))
        .append(char(kTempoUsPerQuarter));
    conductor.append(meta(0, 0x51, tempo));
    file += trackChunk(conductor, end);

    for (const Part &p : parts) {
        QVector<Event> ev;
        ev.append(meta(0, 0x03, p.name));
        ev.append(shortMsg(0, 0, 0xC0 | p.ch, p.program));
        ev.append(shortMsg(0, 0, 0xB0 | p.ch, 7, p.volume));
        ev.append(shortMsg(0, 0, 0xB0 | p.ch, 10, p.pan));
        ev.append(shortMsg(0, 0, 0xB0 | p.ch, 91, 40));
        for (const Note &n : arr.notes[p.ch]) {
            const int off = std::min(n.tick + n.dur, end);
            ev.append(shortMsg(n.tick, 2, 0x90 | p.ch, n.key, n.vel));
            ev.append(shortMsg(off, 1, 0x80 | p.ch, n.key, 64));
        }
        file += trackChunk(ev, end);
    }
    return file;
}

} // namespace audio
