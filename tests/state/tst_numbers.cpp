/*
 * Checks two conversions that belong together: leadingNumber reads the number at the start of a
 * text, and numberText writes an integer so that it can be read back. The tables of rows hold the
 * accepted forms and the edges, and the last check ties the two functions together.
 */
#include "state/numbers.h"

#include <QtTest>
#include <limits>

class TstNumbers : public QObject
{
    Q_OBJECT

private slots:
    void leadingNumber_data();
    void leadingNumber();
    void numberText_data();
    void numberText();
};

void TstNumbers::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    const double inf = std::numeric_limits<double>::infinity();
    // The blank stands where a minus sign would, the form numberText produces for numbers that are
    // not negative.
    QTest::newRow("number text, positive") << QStringLiteral(" 52") << 52.0;
    QTest::newRow("number text, zero") << QStringLiteral(" 0") << 0.0;
    QTest::newRow("number text, negative") << QStringLiteral("-4") << -4.0;
    QTest::newRow("several blanks and a tab") << QStringLiteral("  \t 110") << 110.0;
    QTest::newRow("plus sign") << QStringLiteral("+7") << 7.0;
    QTest::newRow("leading zeros") << QStringLiteral("007") << 7.0;
    QTest::newRow("decimal point") << QStringLiteral("3.25") << 3.25;
    QTest::newRow("point without integer part") << QStringLiteral("-.5") << -0.5;
    QTest::newRow("trailing point") << QStringLiteral("5.") << 5.0;
    QTest::newRow("second point ends the number") << QStringLiteral("1.2.3") << 1.2;
    QTest::newRow("letters after the number") << QStringLiteral("12abc") << 12.0;
    QTest::newRow("blank inside ends the number") << QStringLiteral("1 2") << 1.0;
    // The e ends the number like any other letter, so the result is 1 and not 100000.
    QTest::newRow("no exponent") << QStringLiteral("1e5") << 1.0;
    // Joined from parts so that the NUL is a real character inside the QString, with 99 after it.
    QTest::newRow("NUL ends the number") << (QStringLiteral("12") + QChar(0) + QStringLiteral("99")) << 12.0;
    QTest::newRow("music reply with NUL padding")
        << (QStringLiteral("183456") + QString(20, QChar(0))) << 183456.0;
    // From here to the two signs, no number can be read and the result is 0. A caller cannot tell
    // such a text from a real zero.
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("only blanks") << QStringLiteral("   ") << 0.0;
    QTest::newRow("letters first") << QStringLiteral("abc12") << 0.0;
    QTest::newRow("sign alone") << QStringLiteral("-") << 0.0;
    QTest::newRow("point alone") << QStringLiteral(".") << 0.0;
    QTest::newRow("blank after the sign") << QStringLiteral("- 5") << 0.0;
    QTest::newRow("two signs") << QStringLiteral("--5") << 0.0;
    QTest::newRow("full-width digits are no digits") << QStringLiteral("５２") << 0.0;
    QTest::newRow("ideographic space is no blank") << QStringLiteral("\u300052") << 0.0;
    // 1 followed by 400 zeros is 1e400, beyond the largest double of about 1.8e308, so the result
    // is infinity.
    QTest::newRow("too many digits for a double") << (QStringLiteral("1") + QString(400, u'0')) << inf;
    QTest::newRow("too many negative digits") << (QStringLiteral("-9") + QString(400, u'9')) << -inf;
    // 1e-401 is below the smallest positive double, about 4.9e-324, and becomes 0.
    QTest::newRow("too small to tell from zero") << (QStringLiteral("0.") + QString(400, u'0') + u'1') << 0.0;
}

void TstNumbers::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // The :: is needed because the test slot of the same name hides the free function inside the
    // class.
    QCOMPARE(::leadingNumber(text), expected);
}

void TstNumbers::numberText_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("expected");

    QTest::newRow("positive") << qint64(52) << QStringLiteral(" 52");
    QTest::newRow("zero") << qint64(0) << QStringLiteral(" 0");
    QTest::newRow("negative") << qint64(-4) << QStringLiteral("-4");
    QTest::newRow("16-bit top") << qint64(32767) << QStringLiteral(" 32767");
    QTest::newRow("16-bit bottom") << qint64(-32768) << QStringLiteral("-32768");
    // The magnitude, 9223372036854775808, does not fit in a qint64, so negating the number first
    // would overflow.
    QTest::newRow("64-bit bottom") << std::numeric_limits<qint64>::min() << QStringLiteral("-9223372036854775808");
}

void TstNumbers::numberText()
{
    QFETCH(qint64, number);
    QFETCH(QString, expected);
    QCOMPARE(::numberText(number), expected);
    // What is written is read back as the same number.
    QCOMPARE(::leadingNumber(expected), double(number));
}

QTEST_GUILESS_MAIN(TstNumbers)
#include "tst_numbers.moc"
