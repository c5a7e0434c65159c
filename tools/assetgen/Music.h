#pragma once
// Background music from compact note lists. A .song file names its channels
// (General MIDI instruments), writes short parts as notes, chord symbols or
// drum step grids, puts parts together into sections and plays the sections
// in order. The tool writes a standard MIDI file (format 1).

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kTicksPerQuarter = 480;

struct MidiNote {
  long start = 0;     // ticks from the beginning of the piece
  long length = 0;    // ticks
  int channel = 0;    // 0-based MIDI channel (9 is drums)
  int key = 60;
  int velocity = 90;
};

struct Channel {
  std::string name;
  int number = 0;  // 0-based
  int program = 0;  // 0-based General MIDI program
  int volume = 100;
  int pan = 64;
  int reverb = 40;
  int chorus = 0;
};

struct TempoChange {
  long tick = 0;
  double bpm = 120;
};

struct Song {
  std::string title;
  int beatsPerBar = 4;
  int beatUnit = 4;
  std::vector<Channel> channels;
  std::vector<TempoChange> tempi;
  std::vector<MidiNote> notes;
  long lengthTicks = 0;
};

Song ParseSong(const std::filesystem::path& file);
std::string EncodeMidi(const Song& song);
// Seconds from the start to `tick`, following the tempo changes.
double SecondsAt(const Song& song, long tick);

// What a MIDI file holds, read back for checking.
struct MidiSummary {
  int format = -1;
  int tracks = 0;
  int division = 0;
  double seconds = 0;
  int notesPerChannel[16] = {};
  int programs[16];  // last program change per channel, -1 when none
};
MidiSummary ReadMidi(const std::string& bytes);

// Parses `file`, checks that the piece lasts at least a minute and writes it to `out`.
void WriteSong(const std::filesystem::path& file, const std::filesystem::path& out);

}  // namespace assetgen
