#pragma once
// The game folder: the levels, bilder/ and sounds/. Names that the game or a
// level gives are found whatever the case of their letters, as on the system
// the levels were made for: the exact name first, then a case-insensitive match.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameFolder {
 public:
  explicit GameFolder(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root_; }

  // The file named relative to the game folder, with '/' between its names.
  // An absolute name is taken as it is. Throws FileError that says where it looked.
  std::filesystem::path Find(std::string_view relative) const;
  std::optional<std::filesystem::path> TryFind(std::string_view relative) const;

  // Where the game folder is: `dir` when given, else the executable's folder when
  // it holds bilder/, else zwirk/ under the XDG data folders. Throws FileError
  // listing every place it tried.
  static GameFolder Locate(const std::optional<std::filesystem::path>& dir);

 private:
  std::filesystem::path root_;
};

// The folder of the running program.
std::filesystem::path ExecutableFolder();

}  // namespace platform
