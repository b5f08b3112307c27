#pragma once

#include "state/cataloguecontents.h"
#include "state/numbers.h"

#include <QString>

// Record n of a large catalogue, as the face editor writes one: long
// Japanese paths and eight number texts, so that the benchmarks read and
// write the widest records the game makes.
inline CatalogueRow editorRecord(int n)
{
    const QString folder = QStringLiteral("C:\\Program Files\\voduz\\");
    const QString base = folder + QString::number(n);
    CatalogueRow r;
    r[1] = QStringLiteral("クリスマスの顔%1").arg(n);
    r[2] = QStringLiteral("C:\\Users\\サンタ\\Pictures\\写真%1.bmp").arg(n);
    r[3] = base + QStringLiteral("のっぺらぼう.bmp");
    r[4] = base + QStringLiteral("右目.bmp");
    r[5] = base + QStringLiteral("左目.bmp");
    r[6] = base + QStringLiteral("鼻.bmp");
    r[7] = base + QStringLiteral("口.bmp");
    for (int c = 8; c <= 15; ++c)
        r[c] = numberText((n * 7 + c * 13) % 250 - 5);
    return r;
}
