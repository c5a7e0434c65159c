#include "platform/Folders.h"

#include <cstdlib>

namespace platform {

namespace {

// The XDG rule: the variable when it holds an absolute path, else the fallback
// under HOME. A relative value is to be ignored.
std::optional<std::filesystem::path> XdgFolder(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  if (value != nullptr && *value == '/') return std::filesystem::path(value) / "zwirk";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return std::filesystem::path(home) / fallback / "zwirk";
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> PlayerFolder() {
  return XdgFolder("XDG_DATA_HOME", ".local/share");
}

std::optional<std::filesystem::path> SettingsFolder() {
  return XdgFolder("XDG_CONFIG_HOME", ".config");
}

}  // namespace platform
