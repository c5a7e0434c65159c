#include "platform/GameFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "platform/Error.h"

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

}  // namespace

GameFolder::GameFolder(fs::path root) : root_(std::move(root)) {}

std::optional<fs::path> GameFolder::TryFind(std::string_view relative) const {
  const fs::path given{std::string(relative)};
  fs::path current = given.is_absolute() ? given.root_path() : root_;
  for (const fs::path& part : given.relative_path()) {
    if (part.empty()) continue;
    const auto next = FindEntry(current, part.string());
    if (!next) return std::nullopt;
    current = *next;
  }
  std::error_code error;
  if (!fs::is_regular_file(current, error)) return std::nullopt;
  return current;
}

fs::path GameFolder::Find(std::string_view relative) const {
  if (auto found = TryFind(relative)) return *found;
  const fs::path given{std::string(relative)};
  const fs::path where = given.is_absolute() ? given : root_ / given;
  throw FileError("file not found: " + where.string() + " (looked for it in " +
                  where.parent_path().string() + ", whatever the case of its letters)");
}

fs::path ExecutableFolder() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path() : exe.parent_path();
}

GameFolder GameFolder::Locate(const std::optional<fs::path>& dir) {
  std::error_code error;
  if (dir.has_value()) {
    if (fs::is_directory(*dir, error)) return GameFolder(fs::absolute(*dir));
    throw FileError("the game folder " + dir->string() + " given by --dir does not exist");
  }
  std::vector<fs::path> tried{ExecutableFolder()};
  const char* home = std::getenv("HOME");
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && *dataHome != '\0') {
    tried.push_back(fs::path(dataHome) / "zwirk");
  } else if (home != nullptr && *home != '\0') {
    tried.push_back(fs::path(home) / ".local/share/zwirk");
  }
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  std::string dirs = (dataDirs != nullptr && *dataDirs != '\0') ? dataDirs
                                                                : "/usr/local/share:/usr/share";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (end > start) tried.push_back(fs::path(dirs.substr(start, end - start)) / "zwirk");
    start = end + 1;
  }
  std::string looked;
  for (const fs::path& folder : tried) {
    if (fs::is_directory(folder / "bilder", error)) return GameFolder(folder);
    looked += "\n  " + folder.string();
  }
  throw FileError("no game folder with bilder/ found; looked in:" + looked +
                  "\nname one with --dir DIR");
}

}  // namespace platform
