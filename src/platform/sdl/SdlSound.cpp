#include "platform/sdl/SdlSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <system_error>

namespace platform::sdl {

namespace {

// Every effect plays here; starting one cuts off the one before.
constexpr int kEffectChannel = 0;

// Without a sound card ALSA (and sndio through it) can only fail, and they say
// so at length on standard error; a sound server may still be there. With a card,
// or with a driver the player chose, SDL picks as usual.
// Returns whether only the sound servers are tried.
bool AvoidNoisyDrivers() {
#ifdef __EMSCRIPTEN__
  return false;  // the page's Web Audio is the one device
#endif
  const char* chosen = std::getenv("SDL_AUDIODRIVER");
  std::error_code error;
  if ((chosen != nullptr && *chosen != '\0') || std::filesystem::exists("/dev/snd", error)) {
    return false;
  }
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "pulseaudio,pipewire");
  return true;
}

bool OpenDevice() {
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
         Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

// A piece rendered beforehand: NAME.ogg beside NAME.mid (the page's build
// renders every piece so). It plays in place of the MIDI file, without a soundfont.
std::optional<std::filesystem::path> Rendered(const std::filesystem::path& midi) {
  std::filesystem::path rendered = midi;
  rendered.replace_extension(".ogg");
  std::error_code error;
  if (!std::filesystem::is_regular_file(rendered, error)) return std::nullopt;
  return rendered;
}

}  // namespace

SdlSound::SdlSound(std::optional<std::filesystem::path> soundfont, bool loadInBackground)
    : loadInBackground_(loadInBackground), soundfont_(std::move(soundfont)) {
  const bool serversOnly = AvoidNoisyDrivers();
  open_ = OpenDevice();
  if (!open_) {
    // Nothing would be heard: nothing is mixed and no music is synthesised.
    const std::string why = serversOnly ? "no sound card or sound server" : SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::cerr << "zwirk: no sound device (" << why << "); the game is silent\n";
    return;
  }
  Mix_Init(MIX_INIT_MID);
  if (soundfont_) Mix_SetSoundFonts(soundfont_->string().c_str());
}

SdlSound::~SdlSound() {
  if (open_) {
    Mix_HaltChannel(-1);
    CloseMusic();
    for (auto& [file, chunk] : effects_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    // Without a device the constructor has already given the audio back; once
    // more would stop SDL's events for another window of the program.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlSound::SetVolumes(int music, int effects) {
  if (!open_) return;
  const auto mixer = [](int percent) {
    return (std::clamp(percent, 0, 100) * MIX_MAX_VOLUME + 50) / 100;
  };
  Mix_VolumeMusic(mixer(music));
  Mix_Volume(-1, mixer(effects));
}

void SdlSound::PlayEffect(const std::filesystem::path& file) {
  if (!open_) return;
  Mix_Chunk*& chunk = effects_[file.string()];
  if (chunk == nullptr) chunk = Mix_LoadWAV(file.string().c_str());
  if (chunk == nullptr) {
    effects_.erase(file.string());  // a file that turns up later is tried again
    return;
  }
  Mix_PlayChannel(kEffectChannel, chunk, 0);
}

void SdlSound::MusicSilent(const std::string& why) {
  if (toldSilent_) return;
  toldSilent_ = true;
  std::cerr << "zwirk: the music is silent: " << why << '\n';
}

SdlSound::Loaded SdlSound::Load(const std::filesystem::path& file) {
  Loaded loaded;
  loaded.music = Mix_LoadMUS(file.string().c_str());
  if (loaded.music == nullptr) loaded.error = file.string() + ": " + Mix_GetError();
  return loaded;
}

void SdlSound::OpenMusic(const std::filesystem::path& file) {
  CloseMusic();
  CheckMidiFile(file);
  if (!open_) return;
  const auto rendered = Rendered(file);
  if (!rendered && !soundfont_) {
    MusicSilent("no General MIDI soundfont found");
    return;
  }
  piece_ = rendered.value_or(file);
  if (!loadInBackground_) {
    TakeLoad(Load(*piece_));
  }
}

int SdlSound::RunLoad(void* loading) {
  auto& l = *static_cast<Loading*>(loading);
  l.loaded = Load(l.file);
  l.done = true;
  return 0;
}

void SdlSound::StartLoad() {
  if (!piece_ || loading_) return;
  loading_ = std::make_unique<Loading>();
  loading_->file = *piece_;
  loading_->thread = SDL_CreateThread(&SdlSound::RunLoad, "zwirk music", loading_.get());
  if (loading_->thread == nullptr) RunLoad(loading_.get());  // no thread to be had: here
}

void SdlSound::TakeLoad(Loaded loaded) {
  piece_.reset();
  music_ = loaded.music;
  if (music_ == nullptr) MusicSilent(loaded.error);
}

void SdlSound::FinishLoad() {
  if (loading_->thread != nullptr) SDL_WaitThread(loading_->thread, nullptr);
  const Loaded loaded = loading_->loaded;
  loading_.reset();
  TakeLoad(loaded);
  if (toPlay_) Start();
}

void SdlSound::Poll() {
  if (loading_ && loading_->done) FinishLoad();
}

bool SdlSound::MusicLoaded() {
  StartLoad();
  if (loading_) FinishLoad();
  return music_ != nullptr;
}

void SdlSound::PlayMusic() {
  if (piece_) {
    // Not loaded yet: it starts once it is.
    toPlay_ = true;
    StartLoad();
    return;
  }
  Start();
}

void SdlSound::Start() {
  toPlay_ = false;
  if (music_ == nullptr) return;
  if (paused_) {
    paused_ = false;
    if (Mix_PlayingMusic()) {
      Mix_ResumeMusic();
      return;
    }
  }
  // Never started, or played to its end: from the beginning.
  if (!Mix_PlayingMusic()) Mix_PlayMusic(music_, 0);
}

void SdlSound::StopMusic() {
  toPlay_ = false;
  if (music_ == nullptr || !Mix_PlayingMusic()) return;
  Mix_PauseMusic();
  paused_ = true;
}

void SdlSound::CloseMusic() {
  paused_ = false;
  toPlay_ = false;
  piece_.reset();
  if (loading_) FinishLoad();
  if (music_ == nullptr) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
}

}  // namespace platform::sdl
