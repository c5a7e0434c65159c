#pragma once
// Level files, read the way the game reads them, and the checks that keep a
// level loadable and its pictures sharp: every picture it names exists with a
// mask, at exactly the size the object is drawn.

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct LevelObject {
  int line = 0;  // line in the file
  int type = 0;
  int index = -1;  // place in the object list; -1 for enemies, which have their own list
  std::vector<std::string> fields;  // fields 1.., as written
  int x = 0, y = 0, width = 0, height = 0;
  const std::string& Field(int n) const { return fields[n - 1]; }
};

struct Level {
  std::vector<LevelObject> objects;
  std::string background;
};

// Throws SourceError for anything the game would refuse to load.
Level ParseLevel(const std::filesystem::path& file);

// Everything wrong with a level that loads: missing or badly sized pictures,
// numbers that do not match, doors without keys. Empty when all is well.
std::vector<std::string> CheckLevel(const Level& level, const std::filesystem::path& bilderDir);

}  // namespace assetgen
