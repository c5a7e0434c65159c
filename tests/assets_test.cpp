// The shipped game folder: pictures and their masks, sound effects, music and
// levels, as the build generates them from assets/ and levels/. Each level is
// also played to its goal by the real game, replaying the run stored beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/Bitmap.h"
#include "support/Prozess.h"

namespace fs = std::filesystem;

namespace {

// The generated game folder is what the tests judge. The source tree supplies only what is
// compared with it or replayed against it, such as levels.txt and the recorded runs.
const fs::path kGame = ZWIRK_GAME_DIR;
const fs::path kBilder = kGame / "bilder";
const fs::path kSounds = kGame / "sounds";
const fs::path kLevelSources = fs::path(ZWIRK_SOURCE_DIR) / "levels";

// Binary mode keeps every byte, which the fixed offsets into the WAV and MIDI headers depend on. A
// file that cannot be opened gives an empty string, so the sound and music tests check the size
// before they read any field.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Little-endian number of n bytes, as WAV stores them: the loop starts at the highest byte, so 44
// AC 00 00 gives 0xAC44, which is 44100. The cast to unsigned char keeps bytes from 0x80 up from
// turning negative, and at() throws when a field runs past the end.
unsigned Le(const std::string& b, std::size_t at, int n) {
  unsigned v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
  return v;
}

// The big-endian counterpart for MIDI: 07 A1 20 read with n = 3 gives 0x07A120, which is 500000.
unsigned Be(const std::string& b, std::size_t at, int n) {
  unsigned v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
  return v;
}

platform::Bitmap Picture(const std::string& name) {
  return platform::Bitmap::Load(kBilder / (name + ".bmp"));
}

// Every picture is black exactly where its mask is white, and the mask is
// pure black and white: the game draws the mask by AND and the picture by XOR.
void ExpectMaskFits(const std::string& picture, const std::string& mask) {
  SCOPED_TRACE(picture + " with " + mask);
  const platform::Bitmap p = Picture(picture);
  const platform::Bitmap m = Picture(mask);
  // The sizes must agree before the loops, because both pictures are read at the same coordinates.
  // A failed ASSERT leaves only this function, so the calling test goes on with the next picture.
  ASSERT_EQ(p.Width(), m.Width());
  ASSERT_EQ(p.Height(), m.Height());
  int wrong = 0;
  for (int y = 0; y < p.Height(); ++y) {
    for (int x = 0; x < p.Width(); ++x) {
      const std::uint32_t mp = m.Pixel(x, y);
      const bool clear = mp == 0xFFFFFF;
      // A pixel is wrong if the mask is neither black nor white there, or if white mask and black
      // picture do not coincide. White under AND keeps the background and black under XOR leaves
      // it alone. A coloured pixel under a white mask would mix with the background, and a black
      // pixel under a black mask would draw solid black.
      if ((mp != 0 && !clear) || clear != (p.Pixel(x, y) == 0)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace

TEST(ShippedPictures, EveryPictureHasAMaskThatFitsIt) {
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(kBilder)) {
    const std::string name = entry.path().stem().string();
    // Masks are skipped here because they are checked together with the picture they belong to.
    if (entry.path().extension() != ".bmp" || name.ends_with("_n")) continue;
    std::string mask = name + "_n";
    // The menu buttons share one mask between their two colours.
    if (name.ends_with("_b") || name.ends_with("_r")) mask = name.substr(0, name.size() - 2) + "_n";
    if (!fs::exists(kBilder / (mask + ".bmp"))) {
      // Only backgrounds go without a mask; they tile sideways, 500 high.
      const platform::Bitmap background = Picture(name);
      // A picture whose mask was forgotten lands here too, and is caught unless it happens to have
      // the size of a background.
      EXPECT_EQ(background.Height(), 500) << name << " has no mask and is no background";
      EXPECT_GE(background.Width(), 500) << name;
      continue;
    }
    ExpectMaskFits(name, mask);
    ++checked;
  }
  // Without this lower bound an empty folder, or one holding only backgrounds, would pass.
  EXPECT_GT(checked, 40);
}

TEST(ShippedPictures, WhatTheGameLoadsByNameIsThereAtItsDrawnSize) {
  struct Sized {
    const char* name;
    int width, height;
  };
  // The figure, the shots, the enemies' goo and the weapons in hand are drawn
  // at these sizes; buttons at (150, 150 + 50 k) and banners at (150, 10) unstretched.
  const Sized kFixed[] = {
      {"spieler", 40, 80},  {"spieler_o", 40, 80}, {"schuss", 56, 6},   {"strahl", 56, 6},
      {"heiltrank", 20, 5}, {"mg", 40, 20},        {"mg_o", 40, 20},    {"laser", 40, 20},
      {"laser_o", 40, 20},  {"mini", 40, 20},      {"mini_o", 40, 20},  {"info_b", 200, 50},
      {"info_r", 200, 50},  {"info_n", 200, 50},   {"map_b", 200, 50},  {"map_r", 200, 50},
      {"map_n", 200, 50},   {"exit_b", 200, 50},   {"exit_r", 200, 50}, {"exit_n", 200, 50}};
  for (const Sized& s : kFixed) {
    const platform::Bitmap p = Picture(s.name);
    EXPECT_EQ(p.Width(), s.width) << s.name;
    EXPECT_EQ(p.Height(), s.height) << s.name;
  }
  for (const char* banner : {"win", "gameover"}) {
    const platform::Bitmap p = Picture(banner);
    // With its left edge at 150 a banner may be at most 350 wide, and with its top at 10 at most
    // 140 high, since the first button starts at y 150.
    EXPECT_LE(150 + p.Width(), 500) << banner;
    EXPECT_LE(10 + p.Height(), 150) << banner << " would cover the buttons";
    ExpectMaskFits(banner, std::string(banner) + "_n");
  }
  // The two pictures of a facing are mirror images of each other.
  for (const char* name : {"spieler", "mg", "laser", "mini"}) {
    const platform::Bitmap right = Picture(name);
    const platform::Bitmap left = Picture(std::string(name) + "_o");
    // Counts the pixels that differ from their mirrored column: at width 40, column 0 is compared
    // with column 39.
    int differ = 0;
    for (int y = 0; y < right.Height(); ++y)
      for (int x = 0; x < right.Width(); ++x)
        differ += right.Pixel(x, y) != left.Pixel(right.Width() - 1 - x, y);
    EXPECT_EQ(differ, 0) << name;
  }
}

TEST(ShippedSounds, EveryVariantIsADistinctShortPcmWav) {
  // The number of variants per stem. The numbering runs from 1 without gaps, and a missing file
  // fails the size check below. The seven of gegnertod match the range 1 to 7 that the world
  // update test expects for the death sound.
  const std::map<std::string, int> kStems = {
      {"start", 8}, {"verloren", 10}, {"gegnertod", 7}, {"sieg", 10}};
  for (const auto& [stem, count] : kStems) {
    std::set<std::string> seen;
    for (int n = 1; n <= count; ++n) {
      const std::string file = stem + std::to_string(n) + ".wav";
      SCOPED_TRACE(file);
      const std::string b = ReadAll(kSounds / file);
      // 44 bytes is the plain header: 12 for RIFF and WAVE, 24 for the fmt chunk and 8 for the
      // head of the data chunk. The fixed offsets hold only for this layout, which the check for
      // "data" at offset 36 confirms.
      ASSERT_GE(b.size(), 44u);
      ASSERT_EQ(b.substr(0, 4), "RIFF");
      ASSERT_EQ(b.substr(8, 8), "WAVEfmt ");
      EXPECT_EQ(Le(b, 20, 2), 1u);   // PCM
      EXPECT_EQ(Le(b, 34, 2), 16u);  // bits
      const unsigned rate = Le(b, 24, 4);
      const unsigned channels = Le(b, 22, 2);
      EXPECT_TRUE(rate == 22050 || rate == 44100);
      ASSERT_EQ(b.substr(36, 4), "data");
      const unsigned bytes = Le(b, 40, 4);
      // The samples must run to the end of the file, with no further chunk behind them. The
      // loudness loop and the comparison of variants both take everything from offset 44 on as
      // sound.
      ASSERT_EQ(b.size(), 44u + bytes);
      // Two bytes per sample and channel: 44100 bytes of mono at 22050 Hz last 1.0 second.
      const double seconds = static_cast<double>(bytes) / (2.0 * channels * rate);
      EXPECT_GE(seconds, 0.3);
      EXPECT_LE(seconds, 2.0);
      int peak = 0;
      for (std::size_t i = 44; i + 1 < b.size(); i += 2) {
        // The cast to int16_t restores the sign, so 0xE000 becomes -8192 and counts as 8192.
        // Widening to int before abs lets -32768 be negated without overflow.
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(Le(b, i, 2)))));
      }
      EXPECT_GT(peak, 8000) << "too quiet";
      // Only the samples are compared, and only within one stem. insert reports false when the
      // same bytes were already there.
      EXPECT_TRUE(seen.insert(b.substr(44)).second) << "sounds the same as another variant";
    }
  }
}

namespace {

struct MidiPiece {
  double seconds = 0;
  std::map<int, std::vector<int>> keys;  // channel (1-16) -> keys played
};

// A small reader for standard MIDI files: note-ons per channel and the length
// in seconds, following tempo changes.
MidiPiece ReadMidi(const std::string& b) {
  MidiPiece piece;
  // EXPECT is used because ASSERT needs a function that returns void.
  EXPECT_EQ(b.substr(0, 4), "MThd");
  const unsigned division = Be(b, 12, 2);
  // Tempo changes as tick and microseconds per quarter note. MIDI starts at 500000, or 120 beats
  // per minute, until a tempo event says otherwise.
  std::vector<std::pair<long, unsigned>> tempi{{0, 500000}};
  long end = 0;
  // Skips the header chunk by its stored length: with the usual 6 bytes the first track starts at
  // 14.
  std::size_t at = 8 + Be(b, 4, 4);
  while (at + 8 <= b.size()) {
    const std::size_t stop = at + 8 + Be(b, at + 4, 4);
    if (b.substr(at, 4) == "MTrk") {
      // Ticks start again at 0 in each track because the tracks play side by side. The piece
      // therefore ends with the longest track, not with the sum of them.
      long tick = 0;
      unsigned status = 0;
      for (std::size_t p = at + 8; p < stop;) {
        unsigned long delta = 0;
        unsigned char c = 0;
        // Variable-length number: seven bits per byte, with the top bit set while more follow. 83
        // 60 gives 3 * 128 + 96 = 480 ticks.
        do {
          c = static_cast<unsigned char>(b.at(p++));
          delta = (delta << 7) | (c & 0x7F);
        } while (c & 0x80);
        tick += static_cast<long>(delta);
        // Running status: a byte below 0x80 is already data, so the event reuses the previous
        // status and p stays where it is.
        if (static_cast<unsigned char>(b.at(p)) & 0x80) status = static_cast<unsigned char>(b.at(p++));
        // Meta and system exclusive events carry their own length, so unknown ones can be stepped
        // over. Only a meta event has a type byte before that length.
        if (status == 0xFF || status == 0xF0 || status == 0xF7) {
          const unsigned type = status == 0xFF ? static_cast<unsigned char>(b.at(p++)) : 0;
          unsigned long length = 0;
          do {
            c = static_cast<unsigned char>(b.at(p++));
            length = (length << 7) | (c & 0x7F);
          } while (c & 0x80);
          if (type == 0x51) tempi.emplace_back(tick, Be(b, p, 3));
          p += length;
        } else {
          const unsigned kind = status & 0xF0;
          // A note-on with velocity 0 means note-off in MIDI and must not count as a played key.
          if (kind == 0x90 && b.at(p + 1) != 0) {
            piece.keys[static_cast<int>(status & 0x0F) + 1].push_back(b.at(p));
          }
          // Program change and channel pressure have one data byte, the other channel messages
          // two. A wrong step here would misread the rest of the track.
          p += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        }
      }
      end = std::max(end, tick);
    }
    at = stop;
  }
  // Tempo events are gathered track by track, so they need sorting by tick before they can serve
  // as consecutive spans.
  std::sort(tempi.begin(), tempi.end());
  for (std::size_t i = 0; i < tempi.size(); ++i) {
    const long from = tempi[i].first;
    const long to = i + 1 < tempi.size() ? std::min(end, tempi[i + 1].first) : end;
    // Each span counts at its own tempo: 960 ticks at 480 per quarter and 500000 microseconds give
    // 2 * 0.5 = 1.0 second. Spans that start at or after the end add nothing.
    if (to > from) piece.seconds += (to - from) / static_cast<double>(division) * tempi[i].second / 1e6;
  }
  return piece;
}

// Sorts its own copy, so the caller's playing order survives. For an even count it takes the upper
// of the two middle keys.
double Median(std::vector<int> keys) {
  std::sort(keys.begin(), keys.end());
  return keys.empty() ? 0 : keys[keys.size() / 2];
}

}  // namespace

TEST(ShippedMusic, EveryPieceIsAMinuteWithMelodyBassAndDrums) {
  std::set<std::string> seen;
  for (int n = 1; n <= 6; ++n) {
    const std::string file = "HG" + std::to_string(n) + ".mid";
    SCOPED_TRACE(file);
    const std::string bytes = ReadAll(kSounds / file);
    ASSERT_GT(bytes.size(), 14u);
    EXPECT_TRUE(seen.insert(bytes).second);
    const MidiPiece piece = ReadMidi(bytes);
    EXPECT_GE(piece.seconds, 60.0);
    // The count check keeps at() from throwing for a piece without drums, which then fails with 0.
    EXPECT_GE(piece.keys.count(10) ? piece.keys.at(10).size() : 0, 100u) << "drums on channel 10";
    bool melody = false, bass = false;
    for (const auto& [channel, keys] : piece.keys) {
      // Channels with fewer than 30 notes are too sparse to count as a part. Since the two limits
      // below do not overlap, melody and bass must come from different channels.
      if (channel == 10 || keys.size() < 30) continue;
      melody = melody || Median(keys) >= 67;  // around G4 and up
      bass = bass || Median(keys) <= 52;      // around E3 and down
    }
    EXPECT_TRUE(melody);
    EXPECT_TRUE(bass);
  }
}

namespace {

// The types of a level's object lines, in file order.
std::vector<int> ObjectTypes(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  // The first line holds the number of object lines. Reading stops there, or at the end of the
  // file if it is shorter, and each type is the number before the first comma: "16,2000,400" gives
  // 16.
  const int count = std::stoi(line);
  std::vector<int> types;
  for (int i = 0; i < count && std::getline(in, line); ++i) {
    types.push_back(std::stoi(line.substr(0, line.find(','))));
  }
  return types;
}

}  // namespace

TEST(ShippedLevels, EachLoadsAndItsRecordedRunReachesTheGoal) {
  const struct {
    const char* level;
    std::size_t minObjects;
  } kLevels[] = {{"Map101.txt", 60}, {"Map1.txt", 60}, {"Map2.txt", 60}, {"Map3.txt", 40},
                 {"Map4.txt", 40},   {"Map5.txt", 40}, {"Map6.txt", 40}, {"Map7.txt", 40},
                 {"Map8.txt", 40},   {"Map9.txt", 60}};
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path work = fs::temp_directory_path() / ("zwirk_assets_test_" + std::to_string(::getpid()));
  fs::create_directories(work);
  for (const auto& l : kLevels) {
    SCOPED_TRACE(l.level);
    const std::vector<int> types = ObjectTypes(kGame / l.level);
    EXPECT_GE(types.size(), l.minObjects);
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), 1) << "the figure starts at the first object";

    const Prozessergebnis check =
        Ausfuehren(ZWIRK_EXE, {"--check", "--dir", kGame.string(), l.level});
    EXPECT_EQ(check.Status, 0) << check.Ausgabe << check.Fehlerausgabe;

    // The run stored beside the level, replayed headless: it must win. It is
    // given five seconds after its last input.
    const std::string stem = fs::path(l.level).stem().string();
    const fs::path script = kLevelSources / (stem + ".run");
    long lastInput = 0;
    {
      std::ifstream in(script);
      std::string line;
      while (std::getline(in, line)) {
        // stol reads the leading time and ignores the rest, so "0 down right" gives 0. Taking the
        // maximum makes the order of the lines irrelevant.
        if (!line.empty() && line[0] != '#') lastInput = std::max(lastInput, std::stol(line));
      }
    }
    const fs::path trace = work / (stem + ".jsonl");
    const Prozessergebnis run = Ausfuehren(
        ZWIRK_EXE, {"--headless", "--dir", kGame.string(), "--level", l.level, "--seed", "1",
                    "--input", script.string(), "--until", std::to_string(lastInput + 5000),
                    "--trace", trace.string()},
        120);
    ASSERT_EQ(run.Status, 0) << run.Fehlerausgabe;
    std::ifstream in(trace);
    std::string line, last;
    // The trace holds one JSON state per line, so the last line that is not empty is the state at
    // the end of the run.
    while (std::getline(in, line)) {
      if (!line.empty()) last = line;
    }
    ASSERT_FALSE(last.empty());
    const nlohmann::json state = nlohmann::json::parse(last);
    EXPECT_TRUE(state.at("Gewonnen").get<bool>());
    EXPECT_GE(state.at("Figur").at("AnzLeben").get<int>(), 1);
  }
  fs::remove_all(work);

  // The default level shows every kind of object the game has.
  const std::vector<int> types = ObjectTypes(kGame / "Map101.txt");
  for (int type = 1; type <= 18; ++type) {
    EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << "type " << type;
  }
}

namespace {

// The level files of the campaign, in the order of levels.txt.
std::vector<std::string> Campaign() {
  std::ifstream in(kGame / "levels.txt");
  std::vector<std::string> names;
  std::string line;
  while (std::getline(in, line)) {
    // getline removes only the line feed, so a list with Windows line ends would otherwise yield
    // names that match no file.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != '#') names.push_back(line);
  }
  return names;
}

}  // namespace

TEST(Campaign, TenLevelsEachWithItsRunsAndEveryObjectTypeInTwoOfThem) {
  EXPECT_EQ(ReadAll(kGame / "levels.txt"), ReadAll(kLevelSources / "levels.txt"));
  const std::vector<std::string> levels = Campaign();
  ASSERT_EQ(levels.size(), 10u);
  EXPECT_EQ(levels.front(), "Map101.txt");
  // Maps each type to the levels that contain it. Being a set, it counts a level once however many
  // such objects it has.
  std::map<int, std::set<std::string>> where;
  for (const std::string& level : levels) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(fs::exists(kGame / level));
    const std::string stem = fs::path(level).stem().string();
    EXPECT_TRUE(fs::exists(kLevelSources / (stem + ".run")));
    EXPECT_TRUE(fs::exists(fs::path(ZWIRK_SOURCE_DIR) / "tests/replays" / (stem + "_verloren.txt")));
    for (const int type : ObjectTypes(kGame / level)) where[type].insert(level);
  }
  for (int type = 1; type <= 18; ++type) {
    // Indexing creates an empty set for a type found nowhere, which then fails here with 0.
    EXPECT_GE(where[type].size(), 2u) << "type " << type;
  }
}

// Holding the right arrow and nothing else wins no level of the campaign. In
// 20 s the figure walks 10,000 px, past the end of every level.
TEST(Campaign, NoLevelIsWonByHoldingRightAlone) {
  const fs::path work = fs::temp_directory_path() / ("zwirk_right_" + std::to_string(::getpid()));
  fs::create_directories(work);
  const fs::path script = work / "right.txt";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the game reads it. The key is never released and stays down for the whole run.
  std::ofstream(script) << "0 down right\n";
  for (const std::string& level : Campaign()) {
    SCOPED_TRACE(level);
    const Prozessergebnis run =
        Ausfuehren(ZWIRK_EXE, {"--headless", "--dir", kGame.string(), "--level", level, "--seed",
                               "1", "--input", script.string(), "--until", "20000", "--trace", "-"},
                   120);
    // A run that does not win must still exit with 0, so the verdict comes from the last traced
    // state and not from the exit status.
    ASSERT_EQ(run.Status, 0) << run.Fehlerausgabe;
    EXPECT_FALSE(LetzterZustand(run.Ausgabe).at("Gewonnen").get<bool>());
  }
  fs::remove_all(work);
}
