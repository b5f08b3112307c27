#pragma once

#include <QPointF>
#include <QString>
#include <array>

// Data files of the application folder, each appended to the folder. The
// names keep the letter case the game has always used; lookups ignore it.
namespace DataFiles {
inline const QString Catalogue = QStringLiteral("/kao.text");
inline const QString Tomei = QStringLiteral("/tomei.ico");
inline const QString Music = QStringLiteral("/Zorurava.mid");
inline const QString Help = QStringLiteral("/RARORUZAD.HLP");
inline const QString Bubble = QStringLiteral("/Bubble1.wav");
inline const QString Bell = QStringLiteral("/Bellpeal.wav");
inline const QString DrumRoll = QStringLiteral("/Drumroll.wav");
inline const QString No = QStringLiteral("/no.gif");
inline const QString Xmas = QStringLiteral("/xmas3.gif");
}

// The two faces that ship with the game: their pictures, and where each
// part belongs, as an offset from the face picture's top-left corner.
struct SampleFace
{
    QString preview;     // the finished face, shown on the selection screen
    QString blank;       // the face without eyes, nose and mouth
    std::array<QString, 4> parts; // right eye, left eye, nose, mouth
    std::array<QPointF, 4> targets;
};

namespace SampleFaces {

inline const std::array<SampleFace, 2> All { {
    { QStringLiteral("/sample1-kao.BMP"), QStringLiteral("/sample1-kao2.BMP"),
      { QStringLiteral("/sample1-rme.bmp"), QStringLiteral("/sample1-lme.bmp"), QStringLiteral("/sample1-hana.gif"),
        QStringLiteral("/sample1-kuti.bmp") },
      { QPointF(102, 105), QPointF(148, 109), QPointF(123, 107), QPointF(116, 156) } },
    { QStringLiteral("/sample2-kao.bmp"), QStringLiteral("/sample2-kao2.bmp"),
      { QStringLiteral("/sample2-rme.bmp"), QStringLiteral("/sample2-lme.bmp"), QStringLiteral("/sample2-hana.GIF"),
        QStringLiteral("/sample2-kuti.GIF") },
      { QPointF(69, 93), QPointF(129, 88), QPointF(104, 108), QPointF(108, 150) } },
} };

// Start-up shows sample face 1's blank face under a name in other letter
// case; the lookup ignores case, so it is the same file.
inline const QString StartupBlank = QStringLiteral("/sample1-kao2.bmp");

// Where the four part images wait before a round, whatever the face.
inline const std::array<QPointF, 4> HomePositions { QPointF(304, 40), QPointF(394, 40), QPointF(352, 128),
                                                    QPointF(344, 232) };

}
