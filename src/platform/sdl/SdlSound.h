#pragma once
// Sound through SDL2_mixer: WAV effects on one channel, so that a new effect
// cuts off the one playing, and one MIDI piece played by FluidSynth with a
// General MIDI soundfont. Without a sound device the game runs silent.

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/Sound.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace platform::sdl {

class SdlSound : public Sound {
 public:
  // Opens the audio device, or SDL's dummy device when there is none (one line on
  // standard error then). `soundfont`: the instruments for the music; without
  // one every piece stays silent.
  explicit SdlSound(std::optional<std::filesystem::path> soundfont);
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void PlayEffect(const std::filesystem::path& file) override;
  void OpenMusic(const std::filesystem::path& file) override;
  void PlayMusic() override;
  void StopMusic() override;
  void CloseMusic() override;

  // Whether a mixer is open (a real or the dummy device).
  bool Open() const { return open_; }
  // Whether the open piece can sound (it loaded, with a soundfont).
  bool MusicLoaded() const { return music_ != nullptr; }

 private:
  void MusicSilent(const std::string& why);

  bool open_ = false;
  std::optional<std::filesystem::path> soundfont_;
  std::unordered_map<std::string, Mix_Chunk*> effects_;
  _Mix_Music* music_ = nullptr;
  bool paused_ = false;
  bool toldSilent_ = false;
};

}  // namespace platform::sdl
