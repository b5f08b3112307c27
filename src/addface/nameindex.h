#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The names of the dialog's list, for the test that runs at every keystroke
// in the name box: one hash lookup, however long the catalogue.
class NameIndex
{
public:
    NameIndex() = default;
    explicit NameIndex(const QStringList &names);

    // Whole text, letter case counting.
    bool contains(const QString &text) const { return m_names.contains(text); }
    qsizetype size() const { return m_names.size(); }

private:
    QSet<QString> m_names;
};
