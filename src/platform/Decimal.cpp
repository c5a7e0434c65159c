#include "platform/Decimal.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace platform {

std::optional<double> ParseDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  double value = 0;
#if defined(__cpp_lib_to_chars)
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
#else
  // strtod reads more than from_chars: leading blanks, '+' and hexadecimal.
  const char first = text.front();
  if (!(first == '-' || first == '.' || (first >= '0' && first <= '9') || first == 'i' ||
        first == 'I' || first == 'n' || first == 'N') ||
      text.find_first_of("xX") != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  value = std::strtod(copy.c_str(), &end);
  // Beyond the range of double from_chars gives no number either.
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
#endif
  return value;
}

}  // namespace platform
