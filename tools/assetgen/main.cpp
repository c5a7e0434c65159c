// zwirk_assetgen: turns the human-written sources in assets/ into the files the
// game loads, and checks level files against the pictures.
//
//   zwirk_assetgen pictures FILE.pix PALETTE FONT OUTDIR
//   zwirk_assetgen sounds FILE.syn OUTDIR
//   zwirk_assetgen song FILE.song OUT.mid
//   zwirk_assetgen level FILE.txt OUT.txt BILDERDIR   (checks, then copies)
//   zwirk_assetgen icon FILE.pix PALETTE FONT PICTURE SIZE OUT.png   (SIZE x SIZE pixels)
//   zwirk_assetgen icon FILE.pix PALETTE FONT PICTURE 0 OUT.svg      (scalable)
//   zwirk_assetgen info FILE...                       (what a bmp, wav or mid holds)

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Bmp.h"
#include "Icon.h"
#include "Level.h"
#include "Music.h"
#include "Picture.h"
#include "Source.h"
#include "Synth.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

int Usage() {
  std::cerr << "usage:\n"
               "  zwirk_assetgen pictures FILE.pix PALETTE FONT OUTDIR\n"
               "  zwirk_assetgen sounds FILE.syn OUTDIR\n"
               "  zwirk_assetgen song FILE.song OUT.mid\n"
               "  zwirk_assetgen level FILE.txt OUT.txt BILDERDIR\n"
               "  zwirk_assetgen icon FILE.pix PALETTE FONT PICTURE SIZE OUT.png|OUT.svg\n"
               "  zwirk_assetgen info FILE...\n";
  return 2;
}

void Info(const fs::path& file) {
  const std::string ext = file.extension().string();
  std::cout << file.filename().string() << ": ";
  if (ext == ".bmp") {
    const Image image = LoadBmp(file);
    std::cout << "picture " << image.width << " x " << image.height << "\n";
  } else if (ext == ".wav") {
    const std::string bytes = ReadFile(file);
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
      throw SourceError(file.string(), 0, "not a WAV file");
    }
    const unsigned format = GetU16(bytes, 20), channels = GetU16(bytes, 22), bits = GetU16(bytes, 34);
    const unsigned long rate = GetU32(bytes, 24), data = GetU32(bytes, 40);
    std::cout << "sound " << (format == 1 ? "PCM " : "not PCM ") << bits << " bit, " << channels
              << " channel(s), " << rate << " Hz, "
              << static_cast<double>(data) / (rate * channels * (bits / 8)) << " s\n";
  } else if (ext == ".mid") {
    const MidiSummary m = ReadMidi(ReadFile(file));
    std::cout << "MIDI format " << m.format << ", " << m.tracks << " tracks, " << m.seconds
              << " s; notes per channel:";
    for (int c = 0; c < 16; ++c) {
      if (m.notesPerChannel[c]) {
        std::cout << " " << c + 1 << "=" << m.notesPerChannel[c];
        if (m.programs[c] >= 0) std::cout << "(program " << m.programs[c] + 1 << ")";
      }
    }
    std::cout << "\n";
  } else {
    std::cout << "unknown kind\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  try {
    const std::string& command = args[0];
    if (command == "pictures" && args.size() == 5) {
      WritePictures(args[1], args[2], args[3], args[4]);
    } else if (command == "sounds" && args.size() == 3) {
      WriteSounds(args[1], args[2]);
    } else if (command == "song" && args.size() == 3) {
      WriteSong(args[1], args[2]);
    } else if (command == "level" && args.size() == 4) {
      const Level level = ParseLevel(args[1]);
      const std::vector<std::string> problems = CheckLevel(level, args[3]);
      for (const std::string& p : problems) std::cerr << args[1] << ": " << p << "\n";
      if (!problems.empty()) return 1;
      WriteFile(args[2], ReadFile(args[1]));
    } else if (command == "icon" && args.size() == 7) {
      WriteIcon(args[1], args[2], args[3], args[4], ToInt(args[5]), args[6]);
    } else if (command == "info" && args.size() >= 2) {
      for (std::size_t i = 1; i < args.size(); ++i) Info(args[i]);
    } else {
      return Usage();
    }
  } catch (const std::exception& e) {
    std::cerr << "zwirk_assetgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
