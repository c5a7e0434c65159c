/*
 * Recognises a standard MIDI file by its first four bytes alone; what follows is not looked at.
 */
#include "platform/Sound.h"

#include <array>
#include <fstream>

#include "platform/Error.h"

namespace platform {

void CheckMidiFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FileError("cannot open music " + file.string());
  std::array<char, 4> magic{};
  in.read(magic.data(), magic.size());
  // The count catches files shorter than four bytes.
  if (in.gcount() != 4 || std::string(magic.data(), 4) != "MThd") {
    throw FileError("not a MIDI file: " + file.string());
  }
}

}  // namespace platform
