#pragma once
// The words of a script line: blanks around them trimmed, numbers in decimal.
// Shared by the game's input script and the editor's.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::script {

inline std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The next word of `rest`, which is advanced past it and the blanks after it.
inline std::string_view NextWord(std::string_view& rest) {
  const std::size_t end = rest.find_first_of(" \t");
  const std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(end));
  return word;
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view word) {
  Number value{};
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc{} || end != word.data() + word.size() || word.empty()) {
    return std::nullopt;
  }
  return value;
}

// The time that begins a script line, in milliseconds: none of the times
// before it may be later. The reason when the word is no such time.
inline std::optional<std::string> ReadTime(std::string_view word, std::int64_t previous,
                                           std::int64_t& time) {
  const auto value = ParseNumber<std::int64_t>(word);
  if (!value || *value < 0) return "'" + std::string(word) + "' is not a time in milliseconds";
  if (*value < previous) {
    return "time " + std::to_string(*value) + " lies before the previous event's " +
           std::to_string(previous);
  }
  time = *value;
  return std::nullopt;
}

}  // namespace platform::script
