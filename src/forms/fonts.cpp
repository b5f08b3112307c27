/*
 * Builds fonts in the game's face at fixed pixel sizes, registering the substitute families before
 * the first font is made.
 */
#include "forms/fonts.h"

#include <QString>
#include <QStringList>
#include <cmath>

namespace Fonts {

void installSubstitutions()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QFont::insertSubstitutions(QString::fromUtf16(GameFace),
                               { QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"),
                                 QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP"),
                                 QStringLiteral("VL PGothic") });
}

QFont gameFont(double points, bool bold, bool italic)
{
    installSubstitutions();
    QFont f(QString::fromUtf16(GameFace));
    // Set in pixels, so the screen's own dpi has no say: 9 points give 12 pixels, 10 points give
    // 13.33, rounded to 13.
    f.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

}
