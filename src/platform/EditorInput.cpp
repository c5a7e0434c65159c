/*
 * Turns editor events into lines of text and back, both ways through the same two tables of names,
 * so that a word written is a word read. ParseEditorScript takes each line as time, kind and
 * whatever that kind carries; the first mistake throws with its line number, and no events are
 * returned. FormatEditorEvent writes the same order. LoadEditorScript reads a file whole and hands
 * it to the parser, with the file's path as the source that errors name.
 */
#include "platform/EditorInput.h"

#include <array>
#include <fstream>
#include <sstream>

#include "platform/InputScript.h"
#include "platform/ScriptWords.h"

namespace platform {

namespace {

using script::NextWord;
using script::ParseNumber;
using script::Trim;

// The order must be that of EditorKey, since a key's value is its index here: "a" stands at 19, as
// EditorKey::A does. A name left out would shift those after it and leave an empty one at the end,
// which an empty word would match.
constexpr std::array<std::string_view, kEditorKeyCount> kNames = {
    "space", "up", "down", "left", "right", "esc", "ctrl", "shift", "alt", "tab", "delete",
    "backspace", "return", "home", "end", "pageup", "pagedown", "plus", "minus",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r",
    "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};

struct Word {
  std::string_view name;
  EditorEvent::Kind kind;
};
// Each kind needs its entry, or KindName would write it as "close". That "up" and "down" are key
// names too does no harm, as the place in the line decides: "0 down up" presses the up key.
constexpr std::array<Word, 13> kKinds = {{
    {"down", EditorEvent::Kind::KeyDown},
    {"up", EditorEvent::Kind::KeyUp},
    {"tap", EditorEvent::Kind::KeyTap},
    {"move", EditorEvent::Kind::Move},
    {"press", EditorEvent::Kind::Press},
    {"drag", EditorEvent::Kind::Drag},
    {"release", EditorEvent::Kind::Release},
    {"click", EditorEvent::Kind::Click},
    {"wheel", EditorEvent::Kind::Wheel},
    {"answer", EditorEvent::Kind::Answer},
    {"cancel", EditorEvent::Kind::Cancel},
    {"type", EditorEvent::Kind::Type},
    {"close", EditorEvent::Kind::Close},
}};

std::string_view KindName(EditorEvent::Kind kind) {
  for (const Word& w : kKinds) {
    if (w.kind == kind) return w.name;
  }
  return "close";
}

bool HasButton(EditorEvent::Kind kind) {
  using Kind = EditorEvent::Kind;
  return kind == Kind::Press || kind == Kind::Release || kind == Kind::Click;
}

}  // namespace

std::string_view EditorKeyName(EditorKey key) { return kNames[static_cast<std::size_t>(key)]; }

// Compares letter for letter, so "Esc" finds nothing.
std::optional<EditorKey> EditorKeyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<EditorKey>(i);
  }
  return std::nullopt;
}

std::string FormatEditorEvent(const EditorEvent& event) {
  using Kind = EditorEvent::Kind;
  std::string line = std::to_string(event.time) + " " + std::string(KindName(event.kind));
  switch (event.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
    case Kind::KeyTap: return line + " " + std::string(EditorKeyName(event.key));
    case Kind::Wheel: return line + " " + std::to_string(event.steps);
    case Kind::Answer:
    case Kind::Type: return event.text.empty() ? line : line + " " + event.text;
    case Kind::Cancel:
    case Kind::Close: return line;
    default: break;
  }
  // Only the kinds with a pointer position get here. The left button goes unwritten because the
  // parser assumes it when none is named: a right click at 40, 8 and time 120 gives "120 click 40
  // 8 right", a left one "120 click 40 8".
  line += " " + std::to_string(event.x) + " " + std::to_string(event.y);
  if (HasButton(event.kind) && event.button == MouseButton::Right) line += " right";
  return line;
}

std::vector<EditorEvent> ParseEditorScript(std::string_view text, const std::string& source) {
  std::vector<EditorEvent> events;
  std::int64_t previous = 0;
  int lineNumber = 0;
  // With <=, what follows the last line break is a line too: "5 close" and its line break are 8
  // characters, so a second, empty pass starts at 8 and is skipped, and start = 9 ends the loop.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view rest = Trim(text.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    const auto fail = [&](const std::string& reason) {
      return ScriptError(source, lineNumber, reason);
    };
    const std::string_view timeWord = NextWord(rest);
    if (timeWord.empty() || timeWord.front() == '#') continue;
    if (auto reason = script::ReadTime(timeWord, previous, previous)) throw fail(*reason);

    EditorEvent event;
    // ReadTime has left this line's time in previous, against which the next line is then checked.
    event.time = previous;
    const std::string_view what = NextWord(rest);
    const Word* kind = nullptr;
    for (const Word& w : kKinds) {
      if (w.name == what) kind = &w;
    }
    if (kind == nullptr) {
      throw fail("unknown event '" + std::string(what) +
                 "' (expected down, up, tap, move, press, drag, release, click, wheel, answer, "
                 "type, cancel or close)");
    }
    event.kind = kind->kind;
    using Kind = EditorEvent::Kind;
    // An answer's or typed text is the rest of the line, '#' included.
    if (event.kind == Kind::Answer || event.kind == Kind::Type) {
      event.text = std::string(rest);
      events.push_back(std::move(event));
      continue;
    }
    // Cut only now, after answer and type have gone with their '#' kept; "9 wheel 2 # slow" leaves
    // "2".
    if (const std::size_t comment = rest.find('#'); comment != std::string_view::npos) {
      rest = Trim(rest.substr(0, comment));
    }
    switch (event.kind) {
      case Kind::KeyDown:
      case Kind::KeyUp:
      case Kind::KeyTap: {
        const std::string_view name = NextWord(rest);
        const auto key = EditorKeyFromName(name);
        if (!key) {
          throw fail("unknown key '" + std::string(name) +
                     "' (expected space, up, down, left, right, esc, ctrl, shift, alt, tab, "
                     "delete, backspace, return, home, end, pageup, pagedown, plus, minus, a-z, "
                     "0-9 or f1-f12)");
        }
        event.key = *key;
        break;
      }
      case Kind::Wheel: {
        const auto steps = ParseNumber<int>(NextWord(rest));
        if (!steps) throw fail("wheel needs a whole number of steps");
        event.steps = *steps;
        break;
      }
      case Kind::Cancel:
      case Kind::Close: break;
      default: {
        const auto x = ParseNumber<int>(NextWord(rest));
        const auto y = ParseNumber<int>(NextWord(rest));
        if (!x || !y) throw fail(std::string(what) + " needs two whole numbers X Y");
        event.x = *x;
        event.y = *y;
        // Move and drag take no button, so a word after their position stays in rest and is
        // refused below.
        if (HasButton(event.kind) && !rest.empty()) {
          const std::string_view button = NextWord(rest);
          if (button == "right") event.button = MouseButton::Right;
          else if (button != "left") throw fail("unknown button '" + std::string(button) + "' (expected left or right)");
        }
      }
    }
    if (!rest.empty()) throw fail("unexpected '" + std::string(rest) + "' at the end");
    events.push_back(std::move(event));
  }
  return events;
}

std::vector<EditorEvent> LoadEditorScript(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FileError("cannot open the editor script " + file.string());
  std::ostringstream text;
  // An empty file makes this insertion fail, but that only marks the stream; str() is then empty
  // and gives no events.
  text << in.rdbuf();
  return ParseEditorScript(text.str(), file.string());
}

}  // namespace platform
