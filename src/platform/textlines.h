#pragma once

#include <QChar>
#include <QString>

// Lines of a label or of a message box are one text, joined by a lone CR
// (no line feed); the label and the box show each CR as a line break.
namespace TextLines {

inline QString lines(const QString &first, const QString &second)
{
    return first + QChar(13) + second;
}

inline QString lines(const QString &first, const QString &second, const QString &third)
{
    return lines(lines(first, second), third);
}

}
