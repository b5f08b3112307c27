#include "rules/partyrules.h"

#include "rules/partynametexts.h"

#include <algorithm>
#include <numeric>

namespace PartyRules {

Names checkNames(const QStringList &typed)
{
    Names out;
    for (const QString &row : typed) {
        QString name;
        for (QChar c : row) {
            if (c.category() != QChar::Other_Control)
                name += c;
        }
        name = name.trimmed();
        if (name.isEmpty())
            continue;
        if (name.size() > MaxNameLength) {
            out.error = PartyTexts::nameTooLong(name);
            return out;
        }
        if (out.names.contains(name)) {
            out.error = PartyTexts::sameName(name);
            return out;
        }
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
