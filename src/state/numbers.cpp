#include "state/numbers.h"

#include <charconv>
#include <limits>
#include <string>

double leadingNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Blanks and tabs only: a line break or an ideographic space is no blank
    // to a number that was typed or written by the game itself.
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;

    std::string number;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            number += '-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    bool nonZero = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            number += char(c);
            digits = true;
            nonZero = nonZero || c != u'0';
        } else if (c == u'.' && !point) {
            number += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0.0;

    double value = 0.0;
    const char *first = number.data();
    const char *last = first + number.size();
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range) {
        // Hundreds of digits: too large for a double, or too small to tell from 0.
        const bool negative = number.front() == '-';
        const double big = std::numeric_limits<double>::infinity();
        const bool tooLarge = nonZero && number.find_first_of("123456789") < number.find('.');
        return tooLarge ? (negative ? -big : big) : (negative ? -0.0 : 0.0);
    }
    return value;
}

QString numberText(qint64 n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}
