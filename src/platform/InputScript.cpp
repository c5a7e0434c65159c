/*
 * Reads an input script into its header values and a list of events, stopping at the first bad
 * line with a ScriptError. LoadInputScript reads the whole file and passes it to ParseInputScript,
 * which walks the lines, collects the header through ParseHeader until the first event, and hands
 * pad lines to ParsePadEvent. The event branches take their words off the front of `rest`, so
 * whatever remains there at the end is an error.
 */
#include "platform/InputScript.h"

#include <fstream>
#include <sstream>

#include "platform/ScriptWords.h"

namespace platform {

// The message reads "run.txt:12: reason"; the line is also kept as a number for Line().
ScriptError::ScriptError(const std::string& source, int line, const std::string& reason)
    : Error(source + ":" + std::to_string(line) + ": " + reason), line_(line) {}

namespace {

using script::NextWord;
using script::ParseNumber;
using script::Trim;

// Takes a comment without its '#'. The first level and the first readable seed win; other
// comments, an empty level and a seed that is no number are passed over without an error.
void ParseHeader(std::string_view comment, InputScript& script) {
  std::string_view rest = Trim(comment);
  const std::string_view word = NextWord(rest);
  if (word == "level" && !rest.empty() && !script.level) script.level = std::string(rest);
  if (word == "seed" && !script.seed) {
    if (auto seed = ParseNumber<std::int64_t>(rest)) script.seed = seed;
  }
}

// "down|up|tap BUTTON" or "axis leftx|lefty VALUE", after "pad".
template <typename Fail>
void ParsePadEvent(std::string_view& rest, InputEvent& event, const Fail& fail) {
  using Kind = InputEvent::Kind;
  // `fail` only builds the error, so the throw stands here. Words left over in `rest` are for the
  // caller to reject.
  const std::string_view how = NextWord(rest);
  if (how == "down" || how == "up" || how == "tap") {
    event.kind = how == "down" ? Kind::PadDown : how == "up" ? Kind::PadUp : Kind::PadTap;
    const std::string_view name = NextWord(rest);
    const auto button = PadButtonFromName(name);
    if (!button) {
      throw fail("unknown pad button '" + std::string(name) + "' (expected " +
                 std::string(PadButtonNames()) + ")");
    }
    event.button = *button;
  } else if (how == "axis") {
    event.kind = Kind::PadAxis;
    const std::string_view name = NextWord(rest);
    const auto axis = PadAxisFromName(name);
    if (!axis) throw fail("unknown pad axis '" + std::string(name) + "' (expected leftx or lefty)");
    const std::string_view valueWord = NextWord(rest);
    const auto value = ParseNumber<int>(valueWord);
    // The bounds are those of a signed 16-bit number, the range of a pad axis.
    if (!value || *value < -32768 || *value > 32767) {
      throw fail("pad axis needs a whole number from -32768 to 32767, not '" +
                 std::string(valueWord) + "'");
    }
    event.axis = *axis;
    event.value = *value;
  } else {
    throw fail("unknown pad event '" + std::string(how) + "' (expected down, up, tap or axis)");
  }
}

}  // namespace

InputScript ParseInputScript(std::string_view text, const std::string& source) {
  InputScript script;
  std::int64_t previous = 0;
  bool headerOver = false;
  int lineNumber = 0;
  std::size_t start = 0;
  // With <=, text that ends in '\n' gives one more, empty line, which is skipped. At the last line
  // `end` is the text's size, so `start` passes it and the loop ends.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    if (line.empty()) continue;
    if (line.front() == '#') {
      // Once an event line has been met, "# level" and "# seed" are plain comments.
      if (!headerOver) ParseHeader(line.substr(1), script);
      continue;
    }
    headerOver = true;
    // Made anew for each line; it reads `lineNumber` by reference, so an error names the current
    // line.
    const auto fail = [&](const std::string& reason) {
      return ScriptError(source, lineNumber, reason);
    };

    std::string_view rest = line;
    const std::string_view timeWord = NextWord(rest);
    // '#' starts a comment, except in an answer, whose text is the whole rest.
    const std::size_t answerAt = rest.find("answer");
    // "500 tap space # jump" is cut to "tap space", while "500 answer a#b" keeps "a#b". This must
    // come before the words are read, or the comment would be reported as unexpected.
    if (answerAt != 0) {
      const std::size_t comment = rest.find('#');
      if (comment != std::string_view::npos) rest = Trim(rest.substr(0, comment));
    }
    // `previous` goes in as the time of the event before and comes out as this line's time, which
    // the event takes next.
    if (auto reason = script::ReadTime(timeWord, previous, previous)) throw fail(*reason);

    InputEvent event;
    event.time = previous;
    const std::string_view what = NextWord(rest);
    using Kind = InputEvent::Kind;
    if (what == "down" || what == "up" || what == "tap") {
      event.kind = what == "down" ? Kind::KeyDown : what == "up" ? Kind::KeyUp : Kind::KeyTap;
      const std::string_view name = NextWord(rest);
      const auto key = KeyFromName(name);
      if (!key) {
        throw fail("unknown key '" + std::string(name) + "' (expected " + std::string(KeyNames()) +
                   ")");
      }
      event.key = *key;
    } else if (what == "move" || what == "click") {
      event.kind = what == "move" ? Kind::Move : Kind::Click;
      const std::string_view xWord = NextWord(rest);
      const std::string_view yWord = NextWord(rest);
      const auto x = ParseNumber<int>(xWord);
      const auto y = ParseNumber<int>(yWord);
      if (!x || !y) throw fail(std::string(what) + " needs two whole numbers X Y");
      event.x = *x;
      event.y = *y;
    } else if (what == "music") {
      event.kind = Kind::Music;
    } else if (what == "answer") {
      event.kind = Kind::Answer;
      event.text = std::string(rest);
      // The answer has used up the whole rest; without this the check for leftover words would
      // reject it.
      rest = {};
    } else if (what == "cancel") {
      event.kind = Kind::Cancel;
    } else if (what == "close") {
      event.kind = Kind::Close;
    } else if (what == "pad") {
      ParsePadEvent(rest, event, fail);
    } else {
      throw fail("unknown event '" + std::string(what) +
                 "' (expected down, up, tap, move, click, music, answer, cancel, close or pad)");
    }
    if (!rest.empty()) throw fail("unexpected '" + std::string(rest) + "' at the end");
    script.events.push_back(std::move(event));
  }
  return script;
}

// A file that can't be opened throws FileError, a bad line ScriptError with the path as its
// source. An empty file gives a script without events.
InputScript LoadInputScript(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FileError("cannot open input script " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return ParseInputScript(text.str(), file.string());
}

}  // namespace platform
