// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/zconversion.h"

#include <QtTest>

#include <limits>

// Checks the conversion of text to a 32-bit signed integer through two entry points that must
// agree: TryConvertZ returns an empty optional for text it refuses, where ConvertZ throws
// ZConversionFailure. Qt Test fills a table from each _data slot, then runs the slot of the same
// name once per row. QFETCH finds columns by name and type, so both slots of a pair must match.
// The last test pins the wording of the exception.
class tst_ZConversion : public QObject {
    Q_OBJECT
private slots:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void failureMessageQuotesTheWholeText();
};

void tst_ZConversion::accepted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain digits") << "10" << 10;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("double zero") << "00" << 0;
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("negative") << "-5" << -5;
    QTest::newRow("plus sign") << "+12" << 12;
    QTest::newRow("leading spaces") << "   42" << 42;
    QTest::newRow("spaces before sign") << "  -3" << -3;
    QTest::newRow("largest") << "2147483647" << std::numeric_limits<int>::max();
    QTest::newRow("smallest") << "-2147483648" << std::numeric_limits<int>::min();
    // Twenty characters, yet in range: the limit is on the value, not on the length of the text.
    QTest::newRow("many leading zeros in range")
        << "00000000002147483647" << std::numeric_limits<int>::max();
    QTest::newRow("hex with $") << "$1F" << 31;
    QTest::newRow("hex with x") << "x10" << 16;
    QTest::newRow("hex with X") << "X10" << 16;
    QTest::newRow("hex with 0x") << "0x1f" << 31;
    QTest::newRow("hex with 0X") << "0XaB" << 171;
    QTest::newRow("uppercase hex letters A to F") << "$ABCDEF" << 0xABCDEF;
    // Eight hex digits are taken as a 32-bit pattern in two's complement, so values above the
    // largest int pass here, while decimal 2147483648 is refused.
    QTest::newRow("hex eight digits wrap to negative") << "$FFFFFFFF" << -1;
    QTest::newRow("hex sign bit") << "$80000000" << std::numeric_limits<int>::min();
    QTest::newRow("negated hex") << "-$10" << -16;
    QTest::newRow("negated hex pattern") << "-$FFFFFFFF" << 1;
    // The pattern is already -2147483648; its negation, 2147483648, does not fit and wraps back to
    // the same value.
    QTest::newRow("negated smallest hex wraps") << "-$80000000" << std::numeric_limits<int>::min();
    QTest::newRow("hex leading zeros are not significant") << "$000000001" << 1;
    QTest::newRow("spaces then hex") << "  0x7FFFFFFF" << std::numeric_limits<int>::max();
}

void tst_ZConversion::accepted()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    // A mismatch here leaves the slot, so ConvertZ is not tried for that row.
    QCOMPARE(Toolkit::TryConvertZ(text), std::optional<std::int32_t>(value));
    QCOMPARE(Toolkit::ConvertZ(text), value);
}

void tst_ZConversion::refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("only spaces") << "   ";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("plus alone") << "+";
    QTest::newRow("two signs") << "--1";
    QTest::newRow("dollar alone") << "$";
    QTest::newRow("0x alone") << "0x";
    QTest::newRow("x alone") << "x";
    QTest::newRow("trailing space") << "12 ";
    QTest::newRow("space after sign") << "- 1";
    QTest::newRow("tab before digits") << "\t1";
    QTest::newRow("decimal point") << "1.5";
    QTest::newRow("letters") << "abc";
    QTest::newRow("above the largest") << "2147483648";
    QTest::newRow("below the smallest") << "-2147483649";
    QTest::newRow("far out of range") << "99999999999999999999999";
    QTest::newRow("nine significant hex digits") << "$100000000";
    QTest::newRow("hex digit out of range") << "$1G";
    // A prefix counts only at the start, after spaces and a sign; here the extra zero makes x a
    // stray character.
    QTest::newRow("hex prefix inside the number") << "00x1";
    QTest::newRow("decimal digits then hex letters") << "12ab";
    // Unicode classes this as a decimal digit, so a check such as QChar::isDigit would let it
    // through; only ASCII digits may pass.
    QTest::newRow("arabic-indic digit") << QString(QChar(0x0661));
    QTest::newRow("fullwidth digit") << QString(QChar(0xFF11));
}

void tst_ZConversion::refused()
{
    QFETCH(QString, text);
    QCOMPARE(Toolkit::TryConvertZ(text), std::nullopt);
    QVERIFY_THROWS_EXCEPTION(Toolkit::ZConversionFailure, Toolkit::ConvertZ(text));
}

void tst_ZConversion::failureMessageQuotesTheWholeText()
{
    try {
        Toolkit::ConvertZ(QStringLiteral(" 21474836480"));
        // Without this, a call that throws nothing would pass the test.
        QFAIL("no failure");
    } catch (const Toolkit::ZConversionFailure &failure) {
        // The leading space must survive in the message, although conversion skips it.
        QCOMPARE(QString::fromUtf8(failure.what()),
                 QStringLiteral("' 21474836480' is not a valid integer value"));
    }
}

QTEST_APPLESS_MAIN(tst_ZConversion)
#include "tst_zconversion.moc"
