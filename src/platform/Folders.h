#pragma once
// The player's own folders, after the XDG base directory rules: the data folder
// (their maps, autosaves, screenshots) lies over the game folder; the settings
// folder holds zwirk.ini. Neither is created here: whoever writes creates it.

#include <filesystem>
#include <optional>

namespace platform {

// $XDG_DATA_HOME/zwirk, else ~/.local/share/zwirk; none without either variable.
std::optional<std::filesystem::path> PlayerFolder();
// $XDG_CONFIG_HOME/zwirk, else ~/.config/zwirk; none without either variable.
std::optional<std::filesystem::path> SettingsFolder();

}  // namespace platform
