#include "rules/partyrules.h"

#include "rules/partynametexts.h"

#include <algorithm>
#include <numeric>

namespace PartyRules {

namespace {

// Embeddings, overrides and isolates: a name cannot close them, so one
// left open would turn the sentence it is shown in around.
bool isDirectionControl(char16_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Invisible characters (a zero-width space, a joiner, a direction mark)
// show nothing: a name of nothing else is blank, and two names that differ
// only by them look the same to the players.
bool isInvisible(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Format;
}

QString visible(const QString &name)
{
    QString out;
    for (const QChar c : name) {
        if (c.category() != QChar::Other_Format)
            out += c;
    }
    return out;
}

}

Names checkNames(const QStringList &typed)
{
    Names out;
    QStringList seen;
    for (const QString &row : typed) {
        QString name;
        for (const QChar c : row) {
            if (c.category() != QChar::Other_Control && !isDirectionControl(c.unicode()))
                name += c;
        }
        qsizetype first = 0;
        qsizetype end = name.size();
        while (first < end && isInvisible(name.at(first)))
            ++first;
        while (end > first && isInvisible(name.at(end - 1)))
            --end;
        name = name.mid(first, end - first);
        if (name.isEmpty())
            continue;
        if (name.size() > MaxNameLength) {
            out.error = PartyTexts::nameTooLong(name);
            return out;
        }
        const QString looks = visible(name);
        if (seen.contains(looks)) {
            out.error = PartyTexts::sameName(name);
            return out;
        }
        seen << looks;
        out.names << name;
    }
    if (out.names.size() < MinPlayers)
        out.error = PartyTexts::TooFewPlayers;
    else if (out.names.size() > MaxPlayers)
        out.error = PartyTexts::TooManyPlayers;
    return out;
}

std::vector<Standing> rank(const std::vector<int16_t> &scores)
{
    std::vector<int> order(scores.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&scores](int a, int b) { return scores[size_t(a)] > scores[size_t(b)]; });
    std::vector<Standing> standings;
    for (size_t i = 0; i < order.size(); ++i) {
        const int16_t score = scores[size_t(order[i])];
        const int place = (i > 0 && standings.back().score == score) ? standings.back().place : int(i) + 1;
        standings.push_back({ place, order[i], score });
    }
    return standings;
}

}
