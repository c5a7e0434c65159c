#pragma once
// Reading the human-written asset sources: lines with their numbers, words,
// key=value options, and errors that name the file and the line.

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

class SourceError : public std::runtime_error {
 public:
  SourceError(const std::string& file, int line, const std::string& what);
};

struct Line {
  int number = 0;        // 1-based line number in the file
  int indent = 0;        // leading spaces (a tab counts as one)
  std::string text;      // the line without its comment and trailing blanks
  std::string raw;       // the line as written, without the line break
};

// Reads a text file as lines; `text` has its comment removed (see StripComment).
std::vector<Line> ReadLines(const std::filesystem::path& file);

// Removes a comment and trailing blanks. A comment is a '#' followed by a blank
// or the end of the line, so that "#ff8800" stays a colour.
std::string StripComment(std::string_view text);

// Splits on blanks; a word in double quotes keeps its blanks.
std::vector<std::string> Words(std::string_view text);

// Parsers that throw std::invalid_argument with a readable reason.
int ToInt(const std::string& word);
double ToDouble(const std::string& word);

// Splits "key=value" words; plain words go to `plain`.
struct Options {
  std::map<std::string, std::string> values;
  std::vector<std::string> plain;
  bool Has(const std::string& key) const { return values.count(key) != 0; }
  std::string Get(const std::string& key, const std::string& fallback) const;
  double Number(const std::string& key, double fallback) const;
};
Options ParseOptions(const std::vector<std::string>& words, std::size_t from);

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& bytes);

// Little-endian byte writers for the file formats.
void PutU16(std::string& out, unsigned value);
void PutU32(std::string& out, unsigned long value);
unsigned GetU16(std::string_view in, std::size_t at);
unsigned long GetU32(std::string_view in, std::size_t at);

}  // namespace assetgen
