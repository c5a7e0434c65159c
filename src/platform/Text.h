#pragma once
// Decimal text to a whole number, blanks trimmed, and the text files the game reads.

#include <cstddef>
#include <filesystem>
#include <optional>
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

// The same for the bytes of a file already in memory; `name` names it in errors.
std::vector<std::string> SplitLines(std::string_view content, const std::string& name,
                                    std::size_t maxBytes = 4 * 1024 * 1024,
                                    std::size_t maxLineBytes = 4096);

// `text` without the blanks (spaces and tabs) at either end.
std::string_view TrimBlanks(std::string_view text);

// Text that is not valid UTF-8 is taken as Windows-1252 and converted.
std::string ToUtf8(std::string_view text);

bool IsValidUtf8(std::string_view text);
// Windows-1252 to UTF-8, whatever the bytes are; Utf8ToCp1252 gives them back.
std::string Cp1252ToUtf8(std::string_view text);
// UTF-8 to Windows-1252; none when a character has no place in that code page.
std::optional<std::string> Utf8ToCp1252(std::string_view text);

}  // namespace platform
