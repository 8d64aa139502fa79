// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "errorreport.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace Toolkit {

// A Z box text that cannot be read as a whole number; Message() is the user-facing message.
class ZConversionFailure : public Failure {
public:
    using Failure::Failure;
};

// Reads the Z box's text as a 32-bit signed integer: optional leading spaces, an optional sign,
// then decimal digits in range or a hexadecimal number after "$", "x", "X", "0x" or "0X" (at most
// eight significant digits, taken as a signed 32-bit pattern). Nothing else is accepted, not even a
// trailing space.
std::optional<std::int32_t> TryConvertZ(const QString &text);

// As TryConvertZ, but a failure throws ZConversionFailure "'<text>' is not a valid integer
// value".
std::int32_t ConvertZ(const QString &text);

} // namespace Toolkit
