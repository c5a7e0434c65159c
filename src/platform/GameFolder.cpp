#include "platform/GameFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "platform/Error.h"
#include "platform/Folders.h"

// The game folder of an installed game, relative to the executable's folder.
#ifndef ZWIRK_INSTALLED_GAME_FOLDER
#define ZWIRK_INSTALLED_GAME_FOLDER "../share/zwirk"
#endif

namespace platform {

namespace fs = std::filesystem;

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// One name inside `folder`: exactly, else the first entry equal but for case
// (in sorted order, so the choice does not depend on the file system).
std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& name) {
  std::error_code error;
  const fs::path exact = folder / name;
  if (name == "." || name == ".." || fs::exists(exact, error)) return exact;
  std::vector<fs::path> matches;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (SameIgnoringCase(it->path().filename().string(), name)) matches.push_back(it->path());
  }
  if (matches.empty()) return std::nullopt;
  return *std::min_element(matches.begin(), matches.end());
}

// The file `relative` names inside `folder`, walking its names one by one.
std::optional<fs::path> FindIn(const fs::path& folder, const fs::path& relative) {
  fs::path current = folder;
  for (const fs::path& part : relative) {
    if (part.empty()) continue;
    const auto next = FindEntry(current, part.string());
    if (!next) return std::nullopt;
    current = *next;
  }
  std::error_code error;
  if (!fs::is_regular_file(current, error)) return std::nullopt;
  return current;
}

// Whether a relative name stays inside its folder: no part climbs above it.
bool StaysInside(const fs::path& relative) {
  int depth = 0;
  for (const fs::path& part : relative) {
    if (part == "..") {
      if (--depth < 0) return false;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
  }
  return true;
}

}  // namespace

GameFolder::GameFolder(fs::path root, std::optional<fs::path> player)
    : root_(std::move(root)), player_(std::move(player)) {}

std::optional<fs::path> GameFolder::TryFind(std::string_view relative) const {
  const fs::path given{std::string(relative)};
  if (given.is_absolute()) return FindIn(given.root_path(), given.relative_path());
  if (player_ && StaysInside(given)) {
    if (auto found = FindIn(*player_, given)) return found;
  }
  return FindIn(root_, given);
}

fs::path GameFolder::Named(const fs::path& given) const {
  std::error_code error;
  if (given.empty() || fs::is_regular_file(given, error)) return given;
  return TryFind(given.string()).value_or(given);
}

fs::path GameFolder::Find(std::string_view relative) const {
  if (auto found = TryFind(relative)) return *found;
  const fs::path given{std::string(relative)};
  const fs::path where = given.is_absolute() ? given : root_ / given;
  std::string places = where.parent_path().string();
  if (!given.is_absolute() && player_ && StaysInside(given)) {
    places = (*player_ / given).parent_path().string() + " and " + places;
  }
  throw FileError("file not found: " + where.string() + " (looked for it in " + places +
                  ", whatever the case of its letters)");
}

fs::path ExecutableFolder() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path() : exe.parent_path();
}

GameFolder GameFolder::Locate(const std::optional<fs::path>& dir) {
  std::error_code error;
  const std::optional<fs::path> player = PlayerFolder();
  if (dir.has_value()) {
    if (fs::is_directory(*dir, error)) return GameFolder(fs::absolute(*dir), player);
    throw FileError("the game folder " + dir->string() + " given by --dir does not exist");
  }
  const fs::path exe = ExecutableFolder();
  std::vector<fs::path> tried{exe, (exe / ZWIRK_INSTALLED_GAME_FOLDER).lexically_normal()};
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  std::string dirs = (dataDirs != nullptr && *dataDirs != '\0') ? dataDirs
                                                                : "/usr/local/share:/usr/share";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (end > start) tried.push_back(fs::path(dirs.substr(start, end - start)) / "zwirk");
    start = end + 1;
  }
  // A whole game copied into the player's folder still plays, but a player's
  // folder with a few pictures of its own must not hide the installed game.
  if (player) tried.push_back(*player);
  std::string looked;
  for (const fs::path& folder : tried) {
    if (fs::is_directory(folder / "bilder", error)) return GameFolder(folder, player);
    looked += "\n  " + folder.string();
  }
  throw FileError("no game folder with bilder/ found; looked in:" + looked +
                  "\nname one with --dir DIR");
}

}  // namespace platform
