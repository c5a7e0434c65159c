#pragma once
// The player's settings, zwirk.ini: display, sound, pause, keys, pad and the
// editor's search. A
// missing file means every default; a bad line costs one warning
// ("zwirk.ini:LINE: what is wrong; using DEFAULT") and never stops the game.
// The game writes the file back only when the player changed something in it,
// keeping every comment, unknown key and the order of lines.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/IniFile.h"
#include "platform/KeyBindings.h"
#include "platform/PadInput.h"

namespace platform {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

struct Settings {
  enum class Scale { Integer, Sharp };

  // [video]
  bool fullscreen = false;
  Scale scale = Scale::Integer;
  std::optional<WindowSize> window;  // the size the player last gave the window
  // [audio]
  int musicVolume = 100;    // 0 to 100
  int effectsVolume = 100;
  std::optional<std::filesystem::path> soundfont;
  // [game]
  bool pauseOnFocusLoss = true;
  bool ghost = true;  // the best run's figure runs alongside
  bool timer = true;  // the time played, and the differences to the best
  // [keys] and [pad]
  KeyBindings keys = KeyBindings::Defaults();
  PadLayout pad = PadLayout::Defaults();
  // [editor]: the seconds the editor searches for a winning run after a change; 0: never
  int solveBudget = 30;

  bool operator==(const Settings&) const = default;
};

// Reads the settings from `file`. `name` names the file in warnings; relative
// paths in it (the soundfont) are taken from `folder`.
Settings ReadSettings(const IniFile& file, const std::string& name,
                      const std::filesystem::path& folder, std::ostream& warnings);

// zwirk.ini in the settings folder, or `given` (--config); none without a home.
std::optional<std::filesystem::path> SettingsPath(
    const std::optional<std::filesystem::path>& given);

class SettingsFile {
 public:
  // Reads `path`. A missing file gives every default; one that cannot be read
  // gives them too, with a warning, and is never written over.
  static SettingsFile Load(const std::filesystem::path& path, std::ostream& warnings);
  // Every default, and no file to write.
  SettingsFile() = default;

  const Settings& Values() const { return values_; }
  const std::optional<std::filesystem::path>& Path() const { return path_; }

  // The player's changes in the game.
  void SetFullscreen(bool fullscreen);
  void SetWindow(WindowSize size);

  // Writes the changes, if any, into the file as it is on disk now (so that
  // what the player wrote into it meanwhile stays): the folder is made, the
  // file replaced whole. Returns false, with a warning, when that is not
  // possible; the game goes on.
  bool Save(std::ostream& warnings);

 private:
  struct Change {
    std::string section;
    std::string key;
    std::string value;
  };
  void Remember(std::string section, std::string key, std::string value);

  std::optional<std::filesystem::path> path_;
  Settings values_;
  std::vector<Change> changes_;
};

}  // namespace platform
