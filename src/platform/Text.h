#pragma once
// Decimal text to a whole number, blanks trimmed, and the text files the game reads.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Decimal text, optionally after leading spaces and with a sign, to a signed
// 32-bit number. Throws ConvertError: "'TEXT' is not a valid whole number".
int StrToInt(std::string_view text);

// Reads a text file as lines. The file may be UTF-8 or Windows-1252 and end its
// lines with CR LF or LF; the lines come back as UTF-8 without line ends.
// Throws FileError when the file cannot be read, is larger than `maxBytes`, or
// has a line longer than `maxLineBytes`.
std::vector<std::string> ReadLines(const std::filesystem::path& file,
                                   std::size_t maxBytes = 4 * 1024 * 1024,
                                   std::size_t maxLineBytes = 4096);

// `text` without the blanks (spaces and tabs) at either end.
std::string_view TrimBlanks(std::string_view text);

// Text that is not valid UTF-8 is taken as Windows-1252 and converted.
std::string ToUtf8(std::string_view text);

}  // namespace platform
