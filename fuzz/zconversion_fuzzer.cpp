// SPDX-License-Identifier: GPL-3.0-or-later
// The Z box's text-to-integer conversion against an oracle that works the value out with
// arbitrary-precision arithmetic over the text. Input bytes are read as UTF-8.
#include "model/wholenumber.h"
#include "toolkit/zconversion.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Mismatch(const QString &text, const char *what)
{
    std::fprintf(stderr, "conversion mismatch (%s) for \"%s\"\n", what, text.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const std::optional<std::int32_t> program = Toolkit::TryConvertZ(text);
    const std::optional<std::int32_t> oracle = Reference::WholeNumber(text.toStdU16String());
    if (program != oracle)
        Mismatch(text, program ? "accepted, the rules refuse" : "refused, the rules accept");
    try {
        if (Toolkit::ConvertZ(text) != *oracle)
            Mismatch(text, "ConvertZ gives another value");
    } catch (const Toolkit::ZConversionFailure &failure) {
        if (oracle)
            Mismatch(text, "ConvertZ refuses");
        const QString expected =
            QStringLiteral("'") + text + QStringLiteral("' is not a valid integer value");
        if (failure.Message() != expected)
            Mismatch(text, "failure message");
    }
    return 0;
}
