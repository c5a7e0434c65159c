/*
 * Supplies file access, line and word splitting, number and option parsing, and little-endian byte
 * packing to the asset tools. Text passes through in stages: ReadLines takes the whole file from
 * ReadFile, cuts it into numbered lines and runs StripComment on each; a caller then gives a
 * line's text to Words and the words to ParseOptions. The word-level parsers know no position, so
 * they throw std::invalid_argument, and a caller that holds the line number turns that into a
 * SourceError, as ParseSounds does.
 */
#include "Source.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace assetgen {

SourceError::SourceError(const std::string& file, int line, const std::string& what)
    : std::runtime_error(file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " +
                         what) {}

std::string ReadFile(const std::filesystem::path& file) {
  // Binary mode keeps every byte, which WAV and MIDI data need; ReadLines therefore has to drop
  // '\r' itself.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SourceError(file.string(), 0, "cannot open the file");
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  // Write beside the target and rename, so that a build that is stopped halfway
  // never leaves a truncated file that looks finished.
  std::filesystem::path temp = file;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw SourceError(file.string(), 0, "cannot write the file");
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw SourceError(file.string(), 0, "cannot write the file");
  }
  // The block above has closed the stream, so its buffer is written out before the file takes its
  // final name. An existing target is replaced.
  std::filesystem::rename(temp, file);
}

std::string StripComment(std::string_view text) {
  // A comment is a '#' followed by a blank or the end of the line; "#ff8800"
  // is a colour.
  std::size_t cut = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '#' && (i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\t')) {
      cut = i;
      break;
    }
  }
  std::string out(text.substr(0, cut));
  // A line of only blanks or a comment ends up empty here, which is how ParseSounds knows to skip
  // it.
  while (!out.empty() && (out.back() == ' ' || out.back() == '\t' || out.back() == '\r')) {
    out.pop_back();
  }
  return out;
}

std::vector<Line> ReadLines(const std::filesystem::path& file) {
  const std::string all = ReadFile(file);
  std::vector<Line> lines;
  std::size_t start = 0;
  int number = 0;
  // The loop ends through the break at the end of the text. "a\n" gives two lines, "a" and an
  // empty one, and an empty file gives one empty line.
  while (start <= all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    std::string raw = all.substr(start, end - start);
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    ++number;
    Line line;
    line.number = number;
    line.raw = raw;
    // The indent is counted on the raw line; `text` keeps its leading blanks, which Words skips.
    while (line.indent < static_cast<int>(raw.size()) &&
           (raw[line.indent] == ' ' || raw[line.indent] == '\t')) {
      ++line.indent;
    }
    line.text = StripComment(raw);
    lines.push_back(std::move(line));
    if (end == all.size()) break;
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size()) break;
    std::string word;
    // A quote counts only at the start of a word, and "" gives an empty word.
    if (text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) throw std::invalid_argument("a quote is not closed");
      word = std::string(text.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      while (i < text.size() && text[i] != ' ' && text[i] != '\t') word += text[i++];
    }
    words.push_back(word);
  }
  return words;
}

namespace {

// A number in plain decimal form, with an optional leading '+'.
template <typename T>
T ParseNumber(const std::string& word, const char* what) {
  T value{};
  const char* first = word.data();
  const char* last = word.data() + word.size();
  if (!word.empty() && word[0] == '+') ++first;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  // from_chars stops at the first character it cannot use, so "12x" is caught by ptr != last. A
  // value too large for T sets ec.
  if (ec != std::errc() || ptr != last || first == last) {
    throw std::invalid_argument("'" + word + "' is not " + what);
  }
  return value;
}

}  // namespace

int ToInt(const std::string& word) { return ParseNumber<int>(word, "a whole number"); }

double ToDouble(const std::string& word) { return ParseNumber<double>(word, "a number"); }

std::string Options::Get(const std::string& key, const std::string& fallback) const {
  const auto it = values.find(key);
  return it == values.end() ? fallback : it->second;
}

double Options::Number(const std::string& key, double fallback) const {
  const auto it = values.find(key);
  if (it == values.end()) return fallback;
  try {
    return ToDouble(it->second);
  } catch (const std::invalid_argument&) {
    // Thrown anew so that the message names the key as well as the value.
    throw std::invalid_argument(key + "=" + it->second + ": the value is not a number");
  }
}

Options ParseOptions(const std::vector<std::string>& words, std::size_t from) {
  Options options;
  for (std::size_t i = from; i < words.size(); ++i) {
    // The split is at the first '=', so "a=b=c" gives key "a" and value "b=c".
    const std::size_t eq = words[i].find('=');
    if (eq == std::string::npos) {
      options.plain.push_back(words[i]);
    } else {
      const std::string key = words[i].substr(0, eq);
      if (options.values.count(key)) throw std::invalid_argument(key + " is given twice");
      options.values[key] = words[i].substr(eq + 1);
    }
  }
  return options;
}

void PutU16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// Lowest byte first: 0x01020304 is stored as 04 03 02 01. Bits above the 32nd are dropped where
// unsigned long is wider.
void PutU32(std::string& out, unsigned long value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

unsigned GetU16(std::string_view in, std::size_t at) {
  if (at + 2 > in.size()) throw std::out_of_range("read past the end");
  // The casts to unsigned char keep bytes from 0x80 up from being sign-extended into the higher
  // bits.
  return static_cast<unsigned char>(in[at]) | (static_cast<unsigned char>(in[at + 1]) << 8);
}

unsigned long GetU32(std::string_view in, std::size_t at) {
  if (at + 4 > in.size()) throw std::out_of_range("read past the end");
  unsigned long value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(in[at + i]);
  return value;
}

}  // namespace assetgen
