#pragma once
// The game folder: the levels, bilder/ and sounds/. The player's own folder
// lies over it: a name is looked up there first, then in the game folder.
// Names that the game or a level gives are found whatever the case of their
// letters, as on the system the levels were made for: the exact name first,
// then a case-insensitive match.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameFolder {
 public:
  // `player`: the player's own folder, looked in first; it need not exist.
  explicit GameFolder(std::filesystem::path root,
                      std::optional<std::filesystem::path> player = std::nullopt);

  const std::filesystem::path& Root() const { return root_; }
  const std::optional<std::filesystem::path>& Player() const { return player_; }

  // The file named relative to the game folder, with '/' between its names:
  // from the player's folder when it is there, else from the game folder. An
  // absolute name is taken as it is; a name that climbs out of the folder
  // ("../x") is never looked up in the player's folder. Throws FileError that
  // says where it looked.
  std::filesystem::path Find(std::string_view relative) const;
  std::optional<std::filesystem::path> TryFind(std::string_view relative) const;
  // A file a person named on the command line, such as a recorded run: the
  // path as given when a file is there, else the name looked up as TryFind
  // does (the shipped levels' runs lie in the game folder), else as given.
  std::filesystem::path Named(const std::filesystem::path& given) const;

  // Where the game folder is: `dir` when given, else the executable's folder
  // when it holds bilder/, else the installed one (`../share/zwirk` beside the
  // executable), else zwirk/ under the XDG data folders, the player's own folder
  // last. The player's folder lies over whichever is found. Throws FileError
  // listing every place it tried.
  static GameFolder Locate(const std::optional<std::filesystem::path>& dir);

 private:
  std::filesystem::path root_;
  std::optional<std::filesystem::path> player_;
};

// The folder of the running program.
std::filesystem::path ExecutableFolder();

}  // namespace platform
