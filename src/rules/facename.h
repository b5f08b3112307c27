#pragma once

#include <QString>

#include <algorithm>

// Whether a face's name holds nothing but blanks (ideographic spaces and tabs
// among them): such a face would show as an empty row of the name list, so
// the editor and the add-face dialog refuse it alike.
inline bool blankFaceName(const QString &name)
{
    return std::all_of(name.begin(), name.end(), [](QChar ch) { return ch.isSpace(); });
}
