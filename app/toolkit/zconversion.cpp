// SPDX-License-Identifier: GPL-3.0-or-later
#include "zconversion.h"

namespace Toolkit {
namespace {

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

std::optional<std::int32_t> ReadHex(QStringView digits, bool negative)
{
    if (digits.isEmpty())
        return std::nullopt;
    // Unsigned, so that the shift and the negation below are plain arithmetic modulo 2^32.
    std::uint32_t value = 0;
    int significant = 0;
    for (QChar c : digits) {
        const int v = HexDigitValue(c);
        if (v < 0)
            return std::nullopt;
        // Leading zeros do not use up the eight digits: "000000001F" has two significant ones and
        // reads as 31.
        if (significant > 0 || v != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        value = (value << 4) | static_cast<std::uint32_t>(v);
    }
    // The 32 bits are a two's-complement pattern; a minus sign negates it modulo 2^32.
    if (negative)
        value = 0u - value;
    // So "$FFFFFFFF" gives -1, "-$1" gives -1 as well, and "-$80000000" stays -2147483648.
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ReadDecimal(QStringView digits, bool negative)
{
    // A text that is empty, all spaces or a lone sign ends here.
    if (digits.isEmpty())
        return std::nullopt;
    // The negative side reaches one further: "-2147483648" is read, "2147483648" is refused.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (QChar c : digits) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        value = value * 10 + (u - u'0');
        // Checked after each digit, so the value is within the limit before every multiplication
        // and the 64-bit sum cannot overflow, however long the text.
        if (value > limit)
            return std::nullopt;
    }
    // Negated while still 64 bits wide, as 2147483648 has no positive 32-bit form.
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace

std::optional<std::int32_t> TryConvertZ(const QString &text)
{
    QStringView rest(text);
    while (rest.startsWith(u' '))
        rest = rest.mid(1);
    bool negative = false;
    if (rest.startsWith(u'+') || rest.startsWith(u'-')) {
        negative = rest.front() == u'-';
        rest = rest.mid(1);
    }
    // The sign has already been taken off, so it stands before the prefix: "-0x10" gives -16,
    // while "0x-10" fails on the minus as a digit.
    if (rest.startsWith(u"0x") || rest.startsWith(u"0X"))
        return ReadHex(rest.mid(2), negative);
    // "$" and "x" introduce hexadecimal too, kept on purpose (tst_zconversion accepted).
    if (rest.startsWith(u'$') || rest.startsWith(u'x') || rest.startsWith(u'X'))
        return ReadHex(rest.mid(1), negative);
    return ReadDecimal(rest, negative);
}

std::int32_t ConvertZ(const QString &text)
{
    if (const auto value = TryConvertZ(text))
        return *value;
    throw ZConversionFailure(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

} // namespace Toolkit
