/*
 * Turns the parsed lines of an ini file into Settings and writes the player's own changes back.
 * ReadSettings starts from the defaults and hands the entries of known sections to ReadEntry,
 * which picks a reader by section and key. The reader sets its target, to the value given or to a
 * fallback, and returns a Problem when there is something to warn about. SettingsFile keeps the
 * values in use apart from the list of pending changes: the setters fill both, and Save applies
 * just the pending ones to a fresh reading of the file.
 */
#include "platform/Settings.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/NameList.h"
#include "platform/Text.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// What is wrong with a line and what is used instead; nothing when it is sound.
using Problem = std::optional<std::string>;

// Built from the member initialisers of Settings, so a default changed there also changes the
// fallbacks taken from here.
const Settings kDefaults;

std::string Quoted(std::string_view value) { return "'" + std::string(value) + "'"; }

// The number has to fill the whole trimmed text: " 80 " gives 80, while "80%", "+80", an empty
// text and a number too large for int give none. A minus sign is accepted, so callers check the
// range themselves.
std::optional<int> WholeNumber(std::string_view text) {
  text = TrimBlanks(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string_view BoolText(bool value) { return value ? "true" : "false"; }

// The comparison is exact: "True" or "1" counts as a problem and sets the fallback.
Problem ReadBool(std::string_view value, bool& target, bool fallback) {
  if (value == "true" || value == "false") {
    target = value == "true";
    return std::nullopt;
  }
  target = fallback;
  return Quoted(value) + " is not true or false; using " + std::string(BoolText(fallback));
}

Problem ReadVolume(std::string_view value, int& target, int fallback) {
  const auto number = WholeNumber(value);
  if (number && *number >= 0 && *number <= 100) {
    target = *number;
    return std::nullopt;
  }
  target = fallback;
  return Quoted(value) + " is not a whole number from 0 to 100; using " + std::to_string(fallback);
}

Problem ReadSeconds(std::string_view value, int& target, int fallback) {
  const auto number = WholeNumber(value);
  if (number && *number >= 0 && *number <= 86400) {
    target = *number;
    return std::nullopt;
  }
  target = fallback;
  return Quoted(value) + " is not a whole number of seconds from 0 to 86400; using " +
         std::to_string(fallback);
}

// The message names integer outright, so it has to change together with the default of scale.
Problem ReadScale(std::string_view value, Settings::Scale& target) {
  if (value == "integer" || value == "sharp") {
    target = value == "integer" ? Settings::Scale::Integer : Settings::Scale::Sharp;
    return std::nullopt;
  }
  target = kDefaults.scale;
  return Quoted(value) + " is not integer or sharp; using integer";
}

// Must stay in a form that ReadWindow accepts, since the next start reads it back; the blanks
// around the x are trimmed by WholeNumber.
std::string WindowText(WindowSize size) {
  return std::to_string(size.width) + " x " + std::to_string(size.height);
}

// The target is emptied first, so an empty or bad value leaves no size even when an earlier line
// gave one. The split is at the first x: "800x600x2" becomes "800" and "600x2", and the second
// half is refused as a number.
Problem ReadWindow(std::string_view value, std::optional<WindowSize>& target) {
  target.reset();
  if (value.empty()) return std::nullopt;
  const std::size_t cross = value.find_first_of("xX");
  if (cross != std::string_view::npos) {
    const auto width = WholeNumber(value.substr(0, cross));
    const auto height = WholeNumber(value.substr(cross + 1));
    const auto fits = [](std::optional<int> side) { return side && *side >= 1 && *side <= 32767; };
    if (fits(width) && fits(height)) {
      target = WindowSize{*width, *height};
      return std::nullopt;
    }
  }
  return Quoted(value) + " is not a window size W x H (such as 1068 x 1230); using none";
}

// A line replaces the whole list of its game key. One unknown name discards the line's other names
// too, and that key alone goes back to its default.
Problem ReadKeys(Key key, std::string_view value, KeyBindings& target) {
  const KeyList list = ReadKeyList(value);
  auto& bound = target.scancodes[static_cast<int>(key)];
  if (!list.unknown) {
    bound = list.scancodes;
    return std::nullopt;
  }
  bound = kDefaults.keys.scancodes[static_cast<int>(key)];
  return Quoted(*list.unknown) +
         " is not a key name (SDL's scancode names, such as W, Space, Left Ctrl, Keypad 8); using " +
         std::string(DefaultKeyNames(key));
}

std::string GameKeyText(std::optional<Key> key) {
  return key ? std::string(KeyName(*key)) : std::string("nothing");
}

// An empty value is a valid choice that leaves the button without a game key; only a name that is
// not known brings the default back.
Problem ReadPad(PadButton button, std::string_view value, PadLayout& target) {
  if (value.empty()) {
    target[button].reset();
    return std::nullopt;
  }
  if (const auto key = KeyFromName(value)) {
    target[button] = key;
    return std::nullopt;
  }
  target[button] = kDefaults.pad[button];
  return Quoted(value) + " is not a game key (expected " + std::string(KeyNames()) + "); using " +
         GameKeyText(target[button]);
}

// ReadEntry tests for each of these but "pad", which is what remains at its end. A section added
// here needs its own branch there, or its lines are read as pad buttons.
constexpr std::string_view kSections[] = {"video", "audio", "game", "keys", "pad", "editor"};

Problem Unknown(const IniFile::Line& line, const std::string& expected) {
  return "unknown key " + Quoted(line.key) + " in [" + line.section + "] (expected " + expected +
         "); ignored";
}

// Reads one key = value line of a known section into `settings`.
Problem ReadEntry(const IniFile::Line& line, const fs::path& folder, Settings& settings) {
  const std::string& key = line.key;
  const std::string_view value = line.value;
  // Puts the key before the reader's message and lets success through: music_volume = 130 gives
  // "music_volume: '130' is not a whole number from 0 to 100; using 100".
  const auto named = [&](Problem problem) -> Problem {
    if (!problem) return problem;
    return key + ": " + *problem;
  };
  if (line.section == "video") {
    if (key == "fullscreen") return named(ReadBool(value, settings.fullscreen, kDefaults.fullscreen));
    if (key == "scale") return named(ReadScale(value, settings.scale));
    if (key == "window") return named(ReadWindow(value, settings.window));
    return Unknown(line, "fullscreen, scale or window");
  }
  if (line.section == "audio") {
    if (key == "music_volume") {
      return named(ReadVolume(value, settings.musicVolume, kDefaults.musicVolume));
    }
    if (key == "effects_volume") {
      return named(ReadVolume(value, settings.effectsVolume, kDefaults.effectsVolume));
    }
    if (key == "soundfont") {
      settings.soundfont.reset();
      // An absolute path replaces `folder` in this join, so only relative ones are taken from it.
      if (!value.empty()) settings.soundfont = folder / fs::path(value);
      return std::nullopt;
    }
    return Unknown(line, "music_volume, effects_volume or soundfont");
  }
  if (line.section == "game") {
    if (key == "pause_on_focus_loss") {
      return named(ReadBool(value, settings.pauseOnFocusLoss, kDefaults.pauseOnFocusLoss));
    }
    if (key == "ghost") return named(ReadBool(value, settings.ghost, kDefaults.ghost));
    if (key == "timer") return named(ReadBool(value, settings.timer, kDefaults.timer));
    return Unknown(line, "pause_on_focus_loss, ghost or timer");
  }
  if (line.section == "editor") {
    if (key == "solve_budget") {
      return named(ReadSeconds(value, settings.solveBudget, kDefaults.solveBudget));
    }
    return Unknown(line, "solve_budget");
  }
  if (line.section == "keys") {
    if (const auto gameKey = KeyFromName(key)) return named(ReadKeys(*gameKey, value, settings.keys));
    return Unknown(line, "a game key: " + std::string(KeyNames()));
  }
  if (const auto button = PadButtonFromName(key)) return named(ReadPad(*button, value, settings.pad));
  return Unknown(line, "a pad button: " + std::string(PadButtonNames()));
}

bool KnownSection(std::string_view section) {
  for (std::string_view known : kSections) {
    if (known == section) return true;
  }
  return false;
}

}  // namespace

// Lines are applied in file order, so the last entry of a key decides. If that one is bad, the
// result is the default and not the value of an earlier good line.
Settings ReadSettings(const IniFile& file, const std::string& name, const fs::path& folder,
                      std::ostream& warnings) {
  Settings settings;
  using Kind = IniFile::Line::Kind;
  for (const IniFile::Line& line : file.Lines()) {
    Problem problem;
    switch (line.kind) {
      case Kind::Section:
        if (!KnownSection(line.section)) {
          problem = "unknown section [" + line.section + "] (expected " + NameList(kSections) +
                    "); its lines are ignored";
        }
        break;
      case Kind::Entry:
        if (line.section.empty()) {
          problem = Quoted(line.text) + " stands before any [section]; ignored";
        } else if (KnownSection(line.section)) {
          problem = ReadEntry(line, folder, settings);
        }
        break;
      case Kind::Bad:
        problem = Quoted(line.text) + " is not a [section], a key = value line or a comment; ignored";
        break;
      default:
        break;
    }
    if (problem) warnings << name << ':' << line.number << ": " << *problem << '\n';
  }
  return settings;
}

std::optional<fs::path> SettingsPath(const std::optional<fs::path>& given) {
  if (given) return given;
  if (auto folder = SettingsFolder()) return *folder / "zwirk.ini";
  return std::nullopt;
}

namespace {

// The file's text; none when it does not exist. Throws FileError when it
// exists but cannot be read.
std::optional<std::string> ReadIfThere(const fs::path& path) {
  // The error code keeps status from throwing. Failures other than a missing file go on to the
  // open below, which reports the reason.
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return std::nullopt;
  // On Linux a folder can be opened like a file, so it has to be turned away before the stream is
  // made.
  if (status.type() == fs::file_type::directory) {
    throw FileError(path.string() + " is a folder, not a settings file");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError("cannot read " + path.string() + ": " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw FileError("cannot read " + path.string());
  return text.str();
}

}  // namespace

SettingsFile SettingsFile::Load(const fs::path& path, std::ostream& warnings) {
  SettingsFile file;
  // Set before the reading, so that Save can create a file that is missing now. After a failed
  // reading the path stays as well: Save reads the file again and gives up before writing if that
  // still fails.
  file.path_ = path;
  try {
    if (auto text = ReadIfThere(path)) {
      file.values_ = ReadSettings(IniFile::Parse(*text), path.string(), path.parent_path(), warnings);
    }
  } catch (const FileError& error) {
    warnings << "zwirk: " << error.what() << "; using every default\n";
  }
  return file;
}

// Keeps one change per section and key, with the latest value: switching fullscreen on and off
// again leaves a single entry, "false".
void SettingsFile::Remember(std::string section, std::string key, std::string value) {
  for (Change& change : changes_) {
    if (change.section == section && change.key == key) {
      change.value = std::move(value);
      return;
    }
  }
  changes_.push_back(Change{std::move(section), std::move(key), std::move(value)});
}

void SettingsFile::SetFullscreen(bool fullscreen) {
  // Setting the value already in use records nothing, so a default is not written into the file
  // just because it was set again.
  if (values_.fullscreen == fullscreen) return;
  values_.fullscreen = fullscreen;
  Remember("video", "fullscreen", std::string(BoolText(fullscreen)));
}

void SettingsFile::SetWindow(WindowSize size) {
  // A missing size is unequal to any given one, so the first call after a start without a window
  // entry is recorded.
  if (values_.window == size) return;
  values_.window = size;
  Remember("video", "window", WindowText(size));
}

bool SettingsFile::Save(std::ostream& warnings) {
  // With nothing pending this succeeds even without a path, so the warning about a missing folder
  // appears only when a change would be lost.
  if (changes_.empty()) return true;
  if (!path_) {
    warnings << "zwirk: the settings are not saved: there is no settings folder (HOME is not set)\n";
    return false;
  }
  try {
    // A missing file counts as empty text, and the changes then make up its content.
    IniFile ini = IniFile::Parse(ReadIfThere(*path_).value_or(""));
    for (const Change& change : changes_) ini.Set(change.section, change.key, change.value);
    WriteFileAtomically(*path_, ini.Text());
  } catch (const Error& error) {
    warnings << "zwirk: the settings are not saved: " << error.what() << '\n';
    return false;
  }
  // Reached only after the file is written: a failed Save keeps the changes, and the next call
  // tries them again.
  changes_.clear();
  return true;
}

}  // namespace platform
