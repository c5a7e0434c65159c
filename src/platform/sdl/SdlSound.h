#pragma once
// Sound through SDL2_mixer: WAV effects on one channel, so that a new effect
// cuts off the one playing, and one MIDI piece played by FluidSynth with a
// General MIDI soundfont, or the piece rendered beforehand (NAME.ogg beside
// NAME.mid, as the page's build makes them) in its place. Without a sound device nothing is opened: the game
// runs silent, and no music is synthesised for nobody to hear.

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/Sound.h"

struct Mix_Chunk;
struct _Mix_Music;
struct SDL_Thread;

namespace platform::sdl {

class SdlSound : public Sound {
 public:
  // Opens the audio device (one line on standard error when there is none).
  // `soundfont`: the instruments for the music; without one every piece stays
  // silent but a rendered one. `loadInBackground`: a piece is loaded (40 to 90 ms of FluidSynth
  // reading its soundfont) on a thread of its own once it is first to play,
  // and starts at the first Poll after that; otherwise it loads when opened.
  explicit SdlSound(std::optional<std::filesystem::path> soundfont,
                    bool loadInBackground = false);
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // Loudness of the music and of the effects, 0 (silent) to 100 (full).
  void SetVolumes(int music, int effects);

  void PlayEffect(const std::filesystem::path& file) override;
  void OpenMusic(const std::filesystem::path& file) override;
  void PlayMusic() override;
  void StopMusic() override;
  void CloseMusic() override;

  // Takes a finished background load over, and starts the piece if it is to
  // play. The loop calls it often.
  void Poll();

  // Whether a sound device is open.
  bool Open() const { return open_; }
  // Whether the open piece can sound (it loaded, with a soundfont); finishes
  // a load first.
  bool MusicLoaded();

 private:
  struct Loaded {
    _Mix_Music* music = nullptr;
    std::string error;
  };
  // A load on a thread of SDL's own, which frees what SDL keeps for it.
  struct Loading {
    std::filesystem::path file;
    Loaded loaded;
    std::atomic<bool> done{false};
    SDL_Thread* thread = nullptr;
  };
  static Loaded Load(const std::filesystem::path& file);
  static int RunLoad(void* loading);
  void StartLoad();
  void TakeLoad(Loaded loaded);
  void FinishLoad();
  void Start();
  void MusicSilent(const std::string& why);

  bool open_ = false;
  bool loadInBackground_ = false;
  std::optional<std::filesystem::path> soundfont_;
  std::unordered_map<std::string, Mix_Chunk*> effects_;
  std::optional<std::filesystem::path> piece_;  // opened, not yet loaded
  std::unique_ptr<Loading> loading_;
  bool toPlay_ = false;  // to start once loaded
  _Mix_Music* music_ = nullptr;
  bool paused_ = false;
  bool toldSilent_ = false;
};

}  // namespace platform::sdl
