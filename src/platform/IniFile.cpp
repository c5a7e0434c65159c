/*
 * Splits settings text into classified lines and joins them back unchanged. Parse cuts at '\n' and
 * hands each line to Classify together with the section in force, which a heading changes for the
 * entries after it. Set edits or inserts lines, using Find to locate an existing key, and Text
 * writes out `lines_` with the byte order mark and line ends that Parse noted.
 */
#include "platform/IniFile.h"

#include "platform/Text.h"

namespace platform {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The first character that isn't blank decides the kind, so "#a = 1" is a comment and no entry.
// `section` is the name in force before this line; only entries take it over.
IniFile::Line Classify(std::string text, int number, const std::string& section) {
  using Kind = IniFile::Line::Kind;
  IniFile::Line line;
  line.number = number;
  const std::string_view content = TrimBlanks(text);
  if (content.empty()) {
    line.kind = Kind::Blank;
  } else if (content.front() == '#' || content.front() == ';') {
    line.kind = Kind::Comment;
  } else if (content.front() == '[') {
    // Nothing may follow the ']': "[a] x" is Bad, and the entries below it stay in the section
    // before.
    const bool closed = content.back() == ']' && content.size() >= 2;
    line.kind = closed ? Kind::Section : Kind::Bad;
    if (closed) line.section = std::string(TrimBlanks(content.substr(1, content.size() - 2)));
  } else if (const std::size_t equals = content.find('='); equals != std::string_view::npos &&
                                                           !TrimBlanks(content.substr(0, equals)).empty()) {
    // The first '=' splits the line: "a = b=c" gives key "a" and value "b=c". A '#' or ';' after
    // the '=' belongs to the value. With no key before the '=', as in "= 5", the line is Bad.
    line.kind = Kind::Entry;
    line.section = section;
    line.key = std::string(TrimBlanks(content.substr(0, equals)));
    line.value = std::string(TrimBlanks(content.substr(equals + 1)));
  } else {
    line.kind = Kind::Bad;
  }
  // Moved last, because `content` is a view into `text` and the fields above are copied from it.
  line.text = std::move(text);
  return line;
}

}  // namespace

IniFile IniFile::Parse(std::string_view text) {
  IniFile file;
  if (text.starts_with(kBom)) {
    file.bom_ = std::string(kBom);
    text.remove_prefix(kBom.size());
  }
  // Taken after the mark is cut off, so empty text counts as ended and a first added line needs no
  // break before it.
  file.endsWithLineEnd_ = text.empty() || text.back() == '\n';
  std::string section;
  std::size_t start = 0;
  int number = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    const bool crlf = raw.ends_with('\r');
    if (crlf) {
      raw.remove_suffix(1);
      // Only the first line decides the style of added lines; each line read keeps its own in
      // `crlf`.
      if (number == 0) file.crlf_ = true;
    }
    start = end + 1;
    Line line = Classify(std::string(raw), ++number, section);
    line.crlf = crlf;
    if (line.kind == Line::Kind::Section) section = line.section;
    file.lines_.push_back(std::move(line));
  }
  return file;
}

// Names match exactly, case included. The pointer leads into `lines_`, so a Set that inserts a
// line can leave it dangling.
const IniFile::Line* IniFile::Find(std::string_view section, std::string_view key) const {
  const Line* found = nullptr;
  for (const Line& line : lines_) {
    if (line.kind == Line::Kind::Entry && line.section == section && line.key == key) {
      found = &line;
    }
  }
  return found;
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  if (const Line* existing = Find(section, key)) {
    // Find gives a const pointer; its distance from the start of `lines_` is the index of the line
    // to change.
    Line& line = lines_[static_cast<std::size_t>(existing - lines_.data())];
    // Keep what stands before the value as written: indentation, key, blanks.
    const std::size_t equals = line.text.find('=');
    std::size_t valueStart = equals + 1;
    while (valueStart < line.text.size() &&
           (line.text[valueStart] == ' ' || line.text[valueStart] == '\t')) {
      ++valueStart;
    }
    // For "  size = 3 " the prefix is "  size = ", so the value 5 makes "  size = 5"; blanks after
    // the old value go.
    std::string prefix = line.text.substr(0, valueStart);
    if (valueStart == line.text.size() && equals > 0 && line.text[equals - 1] == ' ') {
      prefix += ' ';  // "key =" written with a blank before '=' gets one after it
    }
    line.text = prefix + std::string(value);
    line.value = std::string(value);
    return;
  }
  // The last line gains a line end (the file's) when the file did not end with one.
  if (!endsWithLineEnd_ && !lines_.empty()) lines_.back().crlf = lines_.back().crlf || crlf_;
  Line line;
  line.kind = Line::Kind::Entry;
  line.section = std::string(section);
  line.key = std::string(key);
  line.value = std::string(value);
  line.text = line.key + " = " + line.value;
  line.crlf = crlf_;
  // After the section's last key, or right after its heading when it has none.
  std::size_t at = lines_.size();
  bool found = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& other = lines_[i];
    if ((other.kind == Line::Kind::Section && other.section == section) ||
        (other.kind == Line::Kind::Entry && other.section == section)) {
      // Only headings and entries move `at`, so blank lines and comments that trail the section
      // stay below the new key. A section that appears twice gets it in its last part.
      at = i + 1;
      found = true;
    }
  }
  if (!found) {
    if (!lines_.empty() && lines_.back().kind != Line::Kind::Blank) {
      lines_.push_back(Line{Line::Kind::Blank, 0, "", "", "", "", crlf_});
    }
    Line heading;
    heading.kind = Line::Kind::Section;
    heading.section = line.section;
    heading.text = "[" + line.section + "]";
    heading.crlf = crlf_;
    lines_.push_back(std::move(heading));
    at = lines_.size();
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
  endsWithLineEnd_ = true;
}

std::string IniFile::Text() const {
  std::string text = bom_;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    text += lines_[i].text;
    if (lines_[i].crlf) text += '\r';
    if (i + 1 < lines_.size() || endsWithLineEnd_) text += '\n';
  }
  return text;
}

}  // namespace platform
