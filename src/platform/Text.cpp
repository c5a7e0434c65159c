/*
 * Reads numbers and lines out of text and converts between UTF-8 and Windows-1252. ReadLines loads
 * a file and passes its bytes to SplitLines, which makes them UTF-8 through ToUtf8 before cutting
 * them into lines. Both directions of conversion rest on one table for the bytes 0x80 to 0x9F,
 * read by index one way and searched the other; the remaining byte values equal their Unicode
 * numbers.
 */
#include "platform/Text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <fstream>
#include <iterator>

#include "platform/Error.h"

namespace platform {

int StrToInt(std::string_view text) {
  const auto fail = [&] {
    return ConvertError("'" + std::string(text) + "' is not a valid whole number");
  };
  std::string_view rest = text;
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  bool negative = false;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  if (rest.empty()) throw fail();
  std::int64_t value = 0;
  for (const char c : rest) {
    if (c < '0' || c > '9') throw fail();
    value = value * 10 + (c - '0');
    // Checked after each digit, so a long row of digits cannot overflow the 64-bit value.
    // 2147483648 itself passes here, because with a minus sign it is the smallest 32-bit number;
    // without one, the check after the loop refuses it.
    if (value > std::int64_t{1} << 31) throw fail();
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) throw fail();
  return static_cast<int>(value);
}

// The lead byte says how many bytes follow, and each of those must look like 10xxxxxx. 0xC0, 0xC1
// and bytes above 0xF4 cannot lead. Empty text is valid.
bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t follow = 0;
    if (c < 0x80) follow = 0;
    else if (c >= 0xC2 && c <= 0xDF) follow = 1;
    else if (c >= 0xE0 && c <= 0xEF) follow = 2;
    else if (c >= 0xF0 && c <= 0xF4) follow = 3;
    else return false;
    // A sequence cut off by the end of the text is refused here, before the loop below would read
    // past it.
    if (i + follow >= text.size() && follow > 0) return false;
    for (std::size_t k = 1; k <= follow; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += follow + 1;
  }
  return true;
}

namespace {

// Windows-1252 0x80..0x9F; 0 where the code page has no character.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Three bytes are enough, as the codes come from single bytes or the table above and stay below
// 0x10000. 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::string ToUtf8(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  return Cp1252ToUtf8(text);
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    char32_t code = c;
    // The five bytes the code page leaves unassigned stand for the control
    // characters of their own number, as Windows reads them: a round trip
    // keeps every byte.
    if (c >= 0x80 && c <= 0x9F && kCp1252High[c - 0x80] != 0) code = kCp1252High[c - 0x80];
    AppendUtf8(out, code);
  }
  return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view text) {
  if (!IsValidUtf8(text)) return std::nullopt;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte alone gives the length, since the check at the top has refused stray following
    // bytes and cut-off sequences.
    const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? c : length == 2 ? (c & 0x1Fu) : length == 3 ? (c & 0x0Fu) : (c & 0x07u);
    for (std::size_t k = 1; k < length; ++k) {
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    i += length;
    // Codes below 0x80 are taken first, which keeps the table index from going negative. 0x81 has
    // no character in the table and stays byte 0x81; 0x80 has one, is not found below, and so has
    // no place in the code page.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF) ||
        (code <= 0x9F && kCp1252High[code - 0x80] == 0)) {
      out += static_cast<char>(code);
      continue;
    }
    const auto high = std::find(kCp1252High.begin(), kCp1252High.end(), code);
    if (high == kCp1252High.end()) return std::nullopt;
    // The position in the table gives the byte: 0x2122 stands at index 25 and becomes 0x99.
    out += static_cast<char>(0x80 + (high - kCp1252High.begin()));
  }
  return out;
}

std::vector<std::string> ReadLines(const std::filesystem::path& file, std::size_t maxBytes,
                                   std::size_t maxLineBytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FileError("cannot open " + file.string());
  // Read in pieces, so that a short file costs no buffer of the largest size.
  std::string content;
  std::array<char, 16384> piece{};
  do {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    // The last piece is usually short and ends the loop, so its bytes are added by count before
    // the stream is tested. A file over the limit is read just far enough for SplitLines to refuse
    // it.
    content.append(piece.data(), static_cast<std::size_t>(in.gcount()));
  } while (in && content.size() <= maxBytes);
  if (in.bad()) throw FileError("cannot read " + file.string());
  return SplitLines(content, file.string(), maxBytes, maxLineBytes);
}

// `maxBytes` is measured before the conversion to UTF-8 and `maxLineBytes` after it, so an
// accented Windows-1252 letter counts as two bytes in its line.
std::vector<std::string> SplitLines(std::string_view bytes, const std::string& name,
                                    std::size_t maxBytes, std::size_t maxLineBytes) {
  if (bytes.size() > maxBytes) {
    throw FileError(name + " is larger than " + std::to_string(maxBytes) + " bytes");
  }
  const std::string content = ToUtf8(bytes);

  std::vector<std::string> lines;
  std::size_t start = 0;
  // A line end at the very end adds no empty line: "a\n\nb\n" gives "a", "" and "b", and empty
  // text gives no lines.
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > maxLineBytes) {
      throw FileError(name + ", line " + std::to_string(lines.size() + 1) +
                      ": longer than " + std::to_string(maxLineBytes) + " characters");
    }
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace platform
