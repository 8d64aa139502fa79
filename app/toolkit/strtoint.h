// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "errorreport.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace Toolkit {

// A text that cannot be read as a whole number; Message() is the user-facing message.
class ConvertError : public Failure {
public:
    using Failure::Failure;
};

// Reads a 32-bit signed integer: optional leading spaces, an optional sign, then decimal digits
// in range or a hexadecimal number after "$", "x", "X", "0x" or "0X" (at most eight significant
// digits, taken as a signed 32-bit pattern). Nothing else is accepted, not even a trailing space.
std::optional<std::int32_t> TryStrToInt(const QString &text);

// As TryStrToInt, but a failure throws ConvertError "'<text>' is not a valid integer value".
std::int32_t StrToInt(const QString &text);

} // namespace Toolkit
