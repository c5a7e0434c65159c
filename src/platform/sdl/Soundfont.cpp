/*
 * Tries three sources in turn and returns the first regular file found, or nullopt when none has
 * one. Every file system query takes an error_code, so a missing folder or unreadable path counts
 * as no match instead of throwing.
 */
#include "platform/sdl/Soundfont.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace platform::sdl {

namespace fs = std::filesystem;

std::vector<fs::path> SystemSoundfonts() {
  return {
      "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
      "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
      "/usr/share/sounds/sf3/FluidR3_GM.sf3",
  };
}

std::optional<fs::path> FindSoundfont(const std::optional<fs::path>& given,
                                      const fs::path& gameFolder,
                                      const std::vector<fs::path>& system) {
  std::error_code error;
  if (given && fs::is_regular_file(*given, error)) return *given;
  if (!gameFolder.empty()) {
    std::vector<fs::path> found;
    // An error left by is_regular_file in the body doesn't end the loop, because increment
    // overwrites it before the condition is tested.
    for (fs::directory_iterator it(gameFolder, error), end; !error && it != end;
         it.increment(error)) {
      std::string ext = it->path().extension().string();
      // The lower-casing lets "GM.SF2" match; the unsigned char parameter matters because tolower
      // is undefined for negative values.
      std::transform(ext.begin(), ext.end(), ext.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if ((ext == ".sf2" || ext == ".sf3") && it->is_regular_file(error)) {
        found.push_back(it->path());
      }
    }
    // Directory order is unspecified, so taking the smallest path keeps the choice the same on
    // each run.
    if (!found.empty()) return *std::min_element(found.begin(), found.end());
  }
  for (const fs::path& file : system) {
    if (fs::is_regular_file(file, error)) return file;
  }
  return std::nullopt;
}

}  // namespace platform::sdl
