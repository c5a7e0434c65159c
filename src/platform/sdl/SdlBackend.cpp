#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <string_view>

#include "platform/Controls.h"
#include "platform/Error.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlWindowPainter.h"
#include "platform/sdl/Soundfont.h"
#include "platform/sdl/WindowSnapshot.h"

namespace platform {

using sdl::WindowSnapshot;

namespace {

// The window is repainted at most this often; a change waits for the next slot.
constexpr std::int64_t kPaintInterval = 15;
// The longest single wait for input; waiting for nothing but input just repeats it.
constexpr std::int64_t kLongestWait = 1000;

const char* const kFontFolder = "/usr/share/fonts";

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// SDL's video and the font library, for as long as the backend lives.
struct SdlLibraries {
  SdlLibraries() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      throw Error(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    // Under X11 SDL would put the window's surface through OpenGL (Mesa's
    // llvmpipe without a GPU, with threads of its own); the plain X11 image is
    // exact and cheaper. Elsewhere (Wayland) the texture is the only way.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver != nullptr &&
                                                          std::string_view(driver) == "x11") {
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (TTF_Init() != 0) {
      const std::string why = TTF_GetError();
      SDL_Quit();
      throw Error("cannot start SDL_ttf: " + why);
    }
  }
  ~SdlLibraries() {
    TTF_Quit();
    SDL_Quit();
  }
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;
};

std::optional<std::filesystem::path> ChooseSoundfont(const SdlOptions& options) {
  auto found = sdl::FindSoundfont(options.soundfont, options.gameFolder, sdl::SystemSoundfonts());
  if (options.soundfont && found != options.soundfont) {
    std::cerr << "zwirk: soundfont " << options.soundfont->string() << " not found"
              << (found ? "; using " + found->string() : std::string()) << '\n';
  }
  return found;
}

}  // namespace

bool DisplayAvailable() {
  return Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

struct SdlBackend::Impl {
  explicit Impl(const SdlOptions& opts)
      : options(opts),
        text(sdl::PreferredFonts(), kFontFolder, sdl::kFontPixels),
        sound(ChooseSoundfont(opts)) {
    SDL_StartTextInput();
    start = SDL_GetTicks64();
  }

  std::int64_t Wall() const { return static_cast<std::int64_t>(SDL_GetTicks64() - start); }

  // The time of the next replayed event, or kNever.
  std::int64_t NextReplay() const {
    if (!options.replaying || replayNext >= options.replay.size()) return kNever;
    return options.replay[replayNext].time;
  }

  bool Changed() {
    if (window == nullptr) return false;
    input.SyncBoxes(window, false);
    return !painted || !(*painted == WindowSnapshot::Take(*window, input.Boxes()));
  }

  void Paint() {
    if (window == nullptr) return;
    const std::vector<sdl::BoxView> boxes = input.Boxes();
    painted = WindowSnapshot::Take(*window, boxes);
    if (window->clientWidth <= 0 || window->clientHeight <= 0) return;  // not laid out yet
    screen.Show(window->caption, window->clientWidth, window->clientHeight);
    sdl::PaintWindow(canvas, *window, boxes, text);
    screen.Present(canvas);
    lastPaint = Wall();
    ++repaints;
  }

  // Paints a change when its slot has come; otherwise returns the time of that
  // slot, so that a wait ends there (kNever when nothing is waiting to be shown).
  std::int64_t PaintIfDue() {
    if (!Changed()) return kNever;
    const std::int64_t due = lastPaint + kPaintInterval;
    if (Wall() < due) return due;
    Paint();
    return kNever;
  }

  // Waits at most until `deadline` for the window system; what comes is kept for
  // the next Gather. Returns whether something came.
  bool WaitForInput(std::int64_t deadline) {
    const std::int64_t left = std::clamp<std::int64_t>(deadline - Wall(), 0, kLongestWait);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(left)) == 0) return false;
    pending.push_back(event);
    return true;
  }

  // Moves the window system's events and the replay's due events into the queue.
  // Live events are stamped no earlier than `low`, the wall clock and the stamp
  // before, and no later than `high` unless the stamp before is later.
  void Gather(EventQueue& queue, std::int64_t low, std::int64_t high) {
    input.SyncBoxes(window, queue.Empty());
    const std::int64_t wall = Wall();
    while (NextReplay() <= wall) {
      InputEvent event = options.replay[replayNext++];
      lastStamp = std::max(lastStamp, event.time);
      queue.Push(std::move(event));
    }
    std::vector<InputEvent> events;
    SDL_Event event;
    while (!pending.empty() || SDL_PollEvent(&event) != 0) {
      if (!pending.empty()) {
        event = pending.front();
        pending.pop_front();
      }
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        screen.Refresh();
      }
      input.Translate(event, window, text, !options.replaying, events);
    }
    const std::int64_t stamp = std::max(lastStamp, std::min(std::max(low, wall), high));
    for (InputEvent& e : events) {
      e.time = stamp;
      queue.Push(std::move(e));
    }
    if (!events.empty()) lastStamp = stamp;
  }

  SdlOptions options;
  SdlLibraries libraries;
  sdl::SdlScreen screen;
  sdl::TextRenderer text;
  sdl::SdlSound sound;
  sdl::SdlInput input;
  const Window* window = nullptr;
  Bitmap canvas;
  std::optional<WindowSnapshot> painted;
  std::int64_t lastPaint = -kPaintInterval;
  std::uint64_t repaints = 0;
  std::uint64_t start = 0;
  std::int64_t lastStamp = 0;
  std::size_t replayNext = 0;
  std::deque<SDL_Event> pending;
};

SdlBackend::SdlBackend(const SdlOptions& options) : impl_(std::make_unique<Impl>(options)) {}

SdlBackend::~SdlBackend() = default;

void SdlBackend::Pump(EventQueue& queue, std::int64_t now) {
  impl_->Gather(queue, now, kNever);
  impl_->PaintIfDue();
}

bool SdlBackend::Reached(std::int64_t time) {
  // A replayed event comes before every timer due after it, however late the loop is.
  if (impl_->NextReplay() < time) return false;
  return time != kNever && impl_->Wall() >= time;
}

void SdlBackend::WaitUntil(std::int64_t time) {
  for (;;) {
    const std::int64_t until = std::min(time, impl_->NextReplay());
    if (!impl_->pending.empty() || (until != kNever && impl_->Wall() >= until)) return;
    const std::int64_t paintSlot = impl_->PaintIfDue();
    if (paintSlot < until) {
      if (impl_->WaitForInput(paintSlot)) return;
      continue;
    }
    if (impl_->WaitForInput(until)) return;
  }
}

void SdlBackend::Sleep(std::int64_t from, std::int64_t to, EventQueue& queue) {
  // The pause holds the thread for its whole length, as on the system the game
  // was made for, and at least until the wall clock has reached its end.
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 end = SDL_GetPerformanceCounter() +
                     static_cast<Uint64>(std::max<std::int64_t>(to - from, 0)) * frequency / 1000;
  for (;;) {
    impl_->Gather(queue, from, to);
    const std::int64_t paintSlot = impl_->PaintIfDue();
    const Uint64 counter = SDL_GetPerformanceCounter();
    const std::int64_t wall = impl_->Wall();
    if (wall >= to && counter >= end) return;
    // The real time left, in whole milliseconds rounded up.
    const auto realLeft =
        counter >= end ? 0 : static_cast<std::int64_t>(((end - counter) * 1000 + frequency - 1) / frequency);
    impl_->WaitForInput(std::min(paintSlot, wall + std::max(to - wall, realLeft)));
  }
}

void SdlBackend::Attach(const Window* window) {
  impl_->window = window;
  impl_->input.SyncBoxes(window, true);
  if (window != nullptr) impl_->Paint();
}

Sound& SdlBackend::Audio() { return impl_->sound; }

Bitmap SdlBackend::Screenshot() {
  if (impl_->Changed()) impl_->Paint();
  return impl_->screen.Capture();
}

std::int64_t SdlBackend::Wall() const { return impl_->Wall(); }

std::uint64_t SdlBackend::Repaints() const { return impl_->repaints; }

}  // namespace platform
