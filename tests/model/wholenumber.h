// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Reference {

// How the Z box's text reads as a 32-bit whole number, worked out independently of the program
// with arbitrary-precision arithmetic: leading spaces, an optional sign, then either decimal
// digits whose value lies in the 32-bit range, or a hexadecimal number after "$", "x", "X", "0x"
// or "0X" with at most eight significant digits, whose 32 bits are a two's-complement pattern
// that a minus sign negates. Any other text has no value.
std::optional<std::int32_t> WholeNumber(std::u16string_view text);

} // namespace Reference
