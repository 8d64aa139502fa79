// SPDX-License-Identifier: GPL-3.0-or-later
#include "wholenumber.h"

#include <gmp.h>

#include <array>

namespace Reference {
namespace {

// An arbitrary-precision integer that frees itself.
class BigInteger {
public:
    BigInteger() { mpz_init(value_); }
    ~BigInteger() { mpz_clear(value_); }
    BigInteger(const BigInteger &) = delete;
    BigInteger &operator=(const BigInteger &) = delete;
    mpz_ptr get() { return value_; }

private:
    mpz_t value_;
};

// The value of a digit in the given base, or -1 when the character is no such digit.
int DigitValue(char16_t c, int base)
{
    static constexpr std::u16string_view lower = u"0123456789abcdef";
    static constexpr std::u16string_view upper = u"0123456789ABCDEF";
    const auto usable = static_cast<std::size_t>(base);
    for (std::size_t v = 0; v < usable; ++v) {
        if (c == lower[v] || c == upper[v])
            return static_cast<int>(v);
    }
    return -1;
}

} // namespace

std::optional<std::int32_t> WholeNumber(std::u16string_view text)
{
    const std::size_t firstNonSpace = text.find_first_not_of(u' ');
    if (firstNonSpace == std::u16string_view::npos)
        return std::nullopt;
    text.remove_prefix(firstNonSpace);
    const bool negative = text.front() == u'-';
    if (negative || text.front() == u'+')
        text.remove_prefix(1);
    int base = 10;
    static constexpr std::array<std::u16string_view, 5> hexPrefixes{u"0x", u"0X", u"$", u"x", u"X"};
    for (std::u16string_view prefix : hexPrefixes) {
        if (text.starts_with(prefix)) {
            base = 16;
            text.remove_prefix(prefix.size());
            break;
        }
    }
    if (text.empty())
        return std::nullopt;

    BigInteger value;
    for (char16_t c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        mpz_mul_ui(value.get(), value.get(), static_cast<unsigned long>(base));
        mpz_add_ui(value.get(), value.get(), static_cast<unsigned long>(digit));
    }

    BigInteger twoToThe31;
    mpz_ui_pow_ui(twoToThe31.get(), 2, 31);
    if (base == 16) {
        // Significant digits are those from the first non-zero one on.
        if (mpz_sgn(value.get()) != 0 && mpz_sizeinbase(value.get(), 16) > 8)
            return std::nullopt;
        // A pattern with the top bit set stands for a negative number: subtract 2^32.
        if (mpz_cmp(value.get(), twoToThe31.get()) >= 0) {
            mpz_sub(value.get(), value.get(), twoToThe31.get());
            mpz_sub(value.get(), value.get(), twoToThe31.get());
        }
        if (negative)
            mpz_neg(value.get(), value.get());
        // Negating the smallest pattern leaves it as it is, as 32-bit negation does.
        if (mpz_cmp(value.get(), twoToThe31.get()) == 0)
            mpz_neg(value.get(), value.get());
    } else {
        if (negative)
            mpz_neg(value.get(), value.get());
        BigInteger smallest;
        mpz_neg(smallest.get(), twoToThe31.get());
        if (mpz_cmp(value.get(), smallest.get()) < 0 || mpz_cmp(value.get(), twoToThe31.get()) >= 0)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(mpz_get_si(value.get()));
}

} // namespace Reference
