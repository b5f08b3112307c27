#pragma once

#include <QString>
#include <QStringView>

// Text to number: skip leading blanks, then read the longest decimal number
// (optional sign, digits, at most one decimal point). Whatever follows it,
// a NUL included, is ignored; a text that starts with no number gives 0.
double leadingNumber(QStringView text);

// The number as the catalogue and the score label write it: one leading
// blank when zero or positive, a minus sign when negative (" 52", " 0", "-4").
QString numberText(qint64 n);
