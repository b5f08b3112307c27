#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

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

inline QString lines(const QStringList &all)
{
    return all.join(QChar(13));
}

// The text as Qt lays it out: each CR a line feed.
inline QString shown(QString text)
{
    text.replace(QChar(13), QChar(10));
    return text;
}

}
