#pragma once
// A decimal number read as std::from_chars reads it (no blanks, no '+', no
// hexadecimal), also where the C++ library has no from_chars for double (the
// browser's libc++ 13).

#include <optional>
#include <string_view>

namespace platform {

// The whole of `text` as a double, or nothing when it is not one number.
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace platform
