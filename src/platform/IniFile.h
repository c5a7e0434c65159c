#pragma once
// A settings file as its lines: "[section]", "key = value", comment lines
// ('#' or ';' first) and blank lines. Every line is kept as written, with its
// own line end, so that a change writes the file back with its comments,
// unknown keys, order of lines and line ends, and an unchanged file comes
// back byte for byte.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniFile {
 public:
  struct Line {
    enum class Kind { Blank, Comment, Section, Entry, Bad };
    Kind kind = Kind::Blank;
    int number = 0;         // from 1
    std::string text;       // as written, without the line end
    std::string section;    // Section: its name; Entry: the section it stands in ("" before any)
    std::string key;        // Entry
    std::string value;      // Entry, without the blanks around it
    bool crlf = false;      // its line end is "\r\n" (at the end of the file: a lone '\r')
  };

  static IniFile Parse(std::string_view text);

  const std::vector<Line>& Lines() const { return lines_; }
  // The value that a reader takes for `key` in `section` (its last line), if any.
  const Line* Find(std::string_view section, std::string_view key) const;
  // Gives `key` in `section` the value `value`: on the key's last line, else on a
  // new line after the section's last key, else in a new section at the end.
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // The file's text with the changes.
  std::string Text() const;

 private:
  std::vector<Line> lines_;
  std::string bom_;               // a UTF-8 byte order mark the file began with
  bool crlf_ = false;             // new lines end in "\r\n": the file's first line did
  bool endsWithLineEnd_ = true;
};

}  // namespace platform
