/*
 * Reads a level file into objects and judges whether the level can be played. Parsing enforces the
 * format and throws at the first error, with the line where there is one. Checking takes the
 * parsed level and instead collects its findings as text, looking at the pictures on disk as well.
 * It converts number fields without catching errors, because parsing has already tried them; a
 * level built some other way must keep to that.
 */
#include "Level.h"

#include <map>
#include <set>

#include "Bmp.h"
#include "Source.h"

namespace assetgen {

namespace {

// How many fields an object line must have. It works on the raw text, before the type is checked;
// an unknown type gets 10 and is refused later.
int LastField(const std::string& type) {
  if (type == "2") return 17;
  if (type == "7" || type == "14" || type == "17") return 11;
  if (type == "16") return 12;
  return 10;
}

// Whether the game reads `field` of an object of `type` as a whole number.
bool IsNumber(int type, int field) {
  // Type, x, y, then width with its divisor and height with its divisor: numbers for every type.
  if (field <= 7) return true;
  switch (field) {
    case 8: return type == 3 || type == 8 || type == 11 || type == 12 || type == 13 || type == 17;
    case 9:
    case 10: return false;
    case 11: return type == 2 || type == 7 || type == 14 || type == 17 || type == 16;
    case 12: return type == 2 || type == 16;
    default: return type == 2;
  }
}

}  // namespace

// The first line holds the number of objects, then come the object lines, then the background's
// name. Lines after that are not looked at.
Level ParseLevel(const std::filesystem::path& file) {
  const std::vector<Line> lines = ReadLines(file);
  const std::string name = file.string();
  auto fail = [&](int line, const std::string& why) -> void { throw SourceError(name, line, why); };
  if (lines.empty()) fail(0, "the file is empty");
  int count = 0;
  try {
    count = ToInt(lines[0].raw);
  } catch (const std::invalid_argument& e) {
    fail(1, std::string("line 1 must be the number of objects: ") + e.what());
  }
  if (count <= 0) fail(1, "a level needs at least one object");
  // With 3 objects there must be 5 lines, and lines[4] names the background.
  if (static_cast<int>(lines.size()) < count + 2 || lines[count + 1].raw.empty()) {
    fail(0, "the file must have " + std::to_string(count) +
                " object lines and then the background picture's name");
  }
  Level level;
  level.background = lines[count + 1].raw;
  int index = 0;
  for (int n = 1; n <= count; ++n) {
    const Line& line = lines[n];
    LevelObject object;
    object.line = line.number;
    const std::string& text = line.raw;
    const std::size_t firstComma = text.find(',');
    if (firstComma == std::string::npos) fail(line.number, "an object line is fields ended by commas");
    const int last = LastField(text.substr(0, firstComma));
    std::size_t pos = 0;
    // A field counts only when its comma is found, so the last one needs a comma too, and text
    // after it is ignored. "1,1230,150,20,1,20,1,,,marke," has 10 fields, of which 8 and 9 are
    // empty.
    while (static_cast<int>(object.fields.size()) < last) {
      const std::size_t comma = text.find(',', pos);
      if (comma == std::string::npos) {
        fail(line.number, "field " + std::to_string(object.fields.size() + 1) +
                              " is not ended by a comma (this type has " + std::to_string(last) +
                              " fields)");
      }
      object.fields.push_back(text.substr(pos, comma - pos));
      pos = comma + 1;
    }
    try {
      object.type = ToInt(object.Field(1));
      // The spelling must match as well as the value. LastField compared the text, so a "02" would
      // have been read with 10 fields instead of the 17 of type 2.
      if (object.type < 1 || object.type > 18 || object.Field(1) != std::to_string(object.type)) {
        throw std::invalid_argument("the type must be written 1 to 18");
      }
      for (int f = 2; f <= last; ++f) {
        // The result is dropped; the call is there to throw now, with the line at hand, rather
        // than later in CheckLevel.
        if (IsNumber(object.type, f)) ToInt(object.Field(f));
      }
      object.x = ToInt(object.Field(2));
      object.y = ToInt(object.Field(3));
      const int wd = ToInt(object.Field(5));
      const int hd = ToInt(object.Field(7));
      if (wd == 0 || hd == 0) throw std::invalid_argument("a size divisor is 0");
      // Whole-number division: 25 with divisor 2 gives 12. A result of 0 or less passes here and
      // is reported by CheckLevel.
      object.width = ToInt(object.Field(4)) / wd;
      object.height = ToInt(object.Field(6)) / hd;
    } catch (const std::invalid_argument& e) {
      fail(line.number, e.what());
    }
    // Enemies are not counted, so the index is the place among the other objects: for the types 1,
    // 16, 2 the platform gets 1, not 2.
    if (object.type != 16) object.index = index++;
    level.objects.push_back(object);
  }
  if (index == 0) fail(0, "a level needs at least one object that is not an enemy");
  return level;
}

// Goes on after a problem so that one run shows as many as possible. An empty result means that
// none of these checks found anything.
std::vector<std::string> CheckLevel(const Level& level, const std::filesystem::path& bilderDir) {
  std::vector<std::string> problems;
  // Pictures already loaded, by name without ending. One that failed is not kept, so it is
  // reported again for each use.
  std::map<std::string, Image> seen;
  auto where = [](const LevelObject& o) { return "line " + std::to_string(o.line) + ": "; };

  // The picture must exist and, when given, be exactly `w` x `h`.
  auto picture = [&](const std::string& prefix, const std::string& name, int w, int h,
                     bool mask) {
    // With mask set, the picture's partner ending in _n must pass the same tests.
    for (const std::string& file : mask ? std::vector<std::string>{name, name + "_n"}
                                        : std::vector<std::string>{name}) {
      const std::filesystem::path path = bilderDir / (file + ".bmp");
      auto it = seen.find(file);
      if (it == seen.end()) {
        if (!std::filesystem::exists(path)) {
          problems.push_back(prefix + "the picture " + file + ".bmp does not exist");
          continue;
        }
        try {
          it = seen.emplace(file, LoadBmp(path)).first;
        } catch (const std::exception& e) {
          problems.push_back(prefix + e.what());
          continue;
        }
      }
      // A width of 0 skips the comparison; the background is checked that way and has its own size
      // rule at the end.
      if (w > 0 && (it->second.width != w || it->second.height != h)) {
        problems.push_back(prefix + file + ".bmp is " + std::to_string(it->second.width) + " x " +
                           std::to_string(it->second.height) + " but is drawn at " +
                           std::to_string(w) + " x " + std::to_string(h));
      }
    }
  };

  const std::vector<LevelObject>& objects = level.objects;
  if (objects.empty() || objects.front().type != 1) {
    problems.push_back("the first object must be the start marker (type 1): the figure starts there");
  }
  bool goal = false;
  // Filled in the loop and compared with the ammunition only after it.
  std::set<std::string> weapons;
  std::map<int, std::vector<int>> teleporters;  // pair number -> lines
  for (const LevelObject& o : objects) {
    const std::string at = where(o);
    const std::string& name = o.Field(10);
    if (o.width <= 0 || o.height <= 0) problems.push_back(at + "the size must be positive");
    switch (o.type) {
      case 4:
      case 5:
      case 18: {
        // Weapons take their pictures from the type; field 10 is not consulted for them.
        const std::string weapon = o.type == 4 ? "mg" : o.type == 5 ? "laser" : "mini";
        weapons.insert(weapon);
        picture(at, weapon, o.width, o.height, true);
        picture(at, weapon + "_o", o.width, o.height, true);
        picture(at, o.type == 5 ? "strahl" : "schuss", 56, 6, true);
        break;
      }
      case 8:
        if (name != "mg" && name != "laser" && name != "mini") {
          problems.push_back(at + "ammunition is for mg, laser or mini, not '" + name + "'");
        }
        picture(at, "ammo", o.width, o.height, true);
        break;
      case 14:
        picture(at, name, o.width, o.height, true);
        picture(at, "d", o.width, o.height, true);
        break;
      case 17:
        picture(at, name, o.width, o.height, true);
        picture(at, name + "_o", o.width, o.height, true);
        break;
      case 16:
        picture(at, name, o.width, o.height, true);
        // Searching backwards from position 0 can match only at the start, so this tests a prefix:
        // gegner2b counts as gegner2.
        if (name.rfind("gegner2", 0) == 0) {
          picture(at, name + "_o", o.width, o.height, true);
          picture(at, "heiltrank", 20, 5, true);
        } else if (name.rfind("gegner1", 0) != 0) {
          problems.push_back(at + "an enemy's picture starts with gegner1 (chaser) or gegner2 "
                                  "(shooter); '" + name + "' would never move");
        }
        break;
      default:
        picture(at, name, o.width, o.height, true);
    }
    // The level's author writes this index by hand, so inserting or removing an object earlier in
    // the file, unless it is an enemy, makes it wrong.
    if ((o.type == 2 || o.type == 7) && ToInt(o.Field(11)) != o.index) {
      problems.push_back(at + "field 11 must be the object's place in the list, " +
                         std::to_string(o.index) + ", not " + o.Field(11));
    }
    if (o.type == 2) {
      const int xmin = ToInt(o.Field(12)), xmax = ToInt(o.Field(13));
      const int ymin = ToInt(o.Field(14)), ymax = ToInt(o.Field(15));
      // The bounds themselves are allowed: a start exactly at xmin is fine.
      if (o.x < xmin || o.x > xmax || o.y < ymin || o.y > ymax) {
        problems.push_back(at + "the moving platform starts outside its bounds");
      }
      if (ToInt(o.Field(16)) == 0 && ToInt(o.Field(17)) == 0) {
        problems.push_back(at + "the moving platform has no speed");
      }
    }
    if (o.type == 12 || o.type == 13) {
      const int pair = ToInt(o.Field(8));
      // Type 12 needs an earlier teleporter of either type with its number; type 13 needs none.
      // The line is added only after the test, as otherwise a teleporter would count as its own
      // partner.
      if (o.type == 12 && teleporters[pair].empty()) {
        problems.push_back(at + "no teleporter with pair number " + std::to_string(pair) +
                           " comes before this one to lead to");
      }
      teleporters[pair].push_back(o.line);
    }
    if (o.type == 14 || o.type == 17) {
      const int key = o.type == 14 ? 5 : ToInt(o.Field(8));
      bool found = false;
      for (const LevelObject& k : objects) {
        // Before means further left, not earlier in the file: a key at x 300 serves a door at x
        // 400 wherever its line stands, but not one at x 300.
        found = found || (k.type == 11 && ToInt(k.Field(8)) == key && k.x < o.x);
      }
      if (!found) {
        problems.push_back(at + "no key " + std::to_string(key) + " lies before this door" +
                           (o.type == 14 ? " (doors of type 14 open with key 5)" : ""));
      }
    }
    if (o.type == 15) goal = true;
  }
  // A second pass, because the weapon may stand further down in the file than its ammunition.
  for (const LevelObject& o : objects) {
    if (o.type == 8 && !weapons.count(o.Field(10))) {
      problems.push_back(where(o) + "ammunition for " + o.Field(10) + ", but the level has no " +
                         o.Field(10));
    }
  }
  if (!goal) problems.push_back("the level has no goal (type 15)");

  // The background is tiled sideways and never scrolled up or down.
  picture("background: ", level.background, 0, 0, false);
  // A background that could not be loaded is not in the map and has been reported already.
  if (const auto it = seen.find(level.background); it != seen.end()) {
    // The height must match exactly, while the width may be larger, as copies are set side by
    // side. One narrower than 500 could leave columns of the 500 wide view without a background.
    if (it->second.height != 500 || it->second.width < 500) {
      problems.push_back("background: " + level.background + ".bmp must be 500 high and at least "
                         "500 wide");
    }
  }
  return problems;
}

}  // namespace assetgen
