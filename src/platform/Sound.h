#pragma once
// Sound effects and one piece of music. Effects play without waiting, one at a
// time: a new one cuts off the one still playing. Music is opened, played
// (continuing where it stopped, or from the start after its end) and stopped.

#include <filesystem>
#include <string>

namespace platform {

class Sound {
 public:
  virtual ~Sound() = default;
  // A missing or unplayable file plays nothing; nothing waits for an effect.
  virtual void PlayEffect(const std::filesystem::path& file) = 0;
  // Closes the open piece and opens `file`. Throws FileError when the file cannot
  // be read as music. Where no synthesiser is to be had, the piece stays silent.
  virtual void OpenMusic(const std::filesystem::path& file) = 0;
  virtual void PlayMusic() = 0;
  virtual void StopMusic() = 0;
  virtual void CloseMusic() = 0;
};

// Throws FileError unless `file` can be read and is a standard MIDI file.
void CheckMidiFile(const std::filesystem::path& file);

// No device: checks what it is given, plays nothing.
class SilentSound : public Sound {
 public:
  void PlayEffect(const std::filesystem::path&) override {}
  void OpenMusic(const std::filesystem::path& file) override { CheckMidiFile(file); }
  void PlayMusic() override {}
  void StopMusic() override {}
  void CloseMusic() override {}
};

}  // namespace platform
