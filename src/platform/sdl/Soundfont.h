#pragma once
// The General MIDI soundfont the music is played with.

#include <filesystem>
#include <optional>
#include <vector>

namespace platform::sdl {

// The soundfonts a Debian or Ubuntu system installs, in the order they are tried.
std::vector<std::filesystem::path> SystemSoundfonts();

// The first that exists of: `given`, the *.sf2 and *.sf3 files in the game
// folder (by name), then `system` in its order.
std::optional<std::filesystem::path> FindSoundfont(
    const std::optional<std::filesystem::path>& given, const std::filesystem::path& gameFolder,
    const std::vector<std::filesystem::path>& system);

}  // namespace platform::sdl
