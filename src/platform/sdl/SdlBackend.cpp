#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <iostream>
#include <string_view>

#include "platform/Controls.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/Screenshots.h"
#include "platform/sdl/EventWait.h"
#include "platform/sdl/PauseClock.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPads.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlWindowPainter.h"
#include "platform/sdl/Soundfont.h"
#include "platform/sdl/WindowKeys.h"
#include "platform/sdl/WindowSnapshot.h"

namespace platform {

using sdl::WindowSnapshot;

namespace {

// The window is repainted at most this often; a change waits for the next slot.
constexpr std::int64_t kPaintInterval = 15;
// The longest single wait for input; waiting for nothing but input just repeats it.
constexpr std::int64_t kLongestWait = 1000;

const char* const kFontFolder = "/usr/share/fonts";

// The smallest rectangle holding both.
sdl::Rect Union(const sdl::Rect& a, const sdl::Rect& b) {
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  return sdl::Rect{left, top, std::max(a.x + a.w, b.x + b.w) - left,
                   std::max(a.y + a.h, b.y + b.h) - top};
}

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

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
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#else
  return Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
#endif
}

struct SdlBackend::Impl {
  explicit Impl(const SdlOptions& opts)
      : options(opts),
        text(sdl::PreferredFonts(), kFontFolder, sdl::kFontPixels),
        screen(sdl::ScreenOptions{opts.scale, opts.fullscreen, opts.windowSize, text.File()}),
        sound(ChooseSoundfont(opts), /*loadInBackground=*/true),
        pads(opts.padMappings),
        input(opts.keys),
        waiting(SDL_GetWindowFromID(screen.WindowId())) {
    sound.SetVolumes(opts.musicVolume, opts.effectsVolume);
#ifdef __EMSCRIPTEN__
    options.leaveKeys.clear();  // the page has no editor to leave for
#endif
    SDL_StartTextInput();
    start = SDL_GetTicks64();
  }

  // Milliseconds of wall clock since the start; the game's clock leaves out the pauses.
  std::int64_t Real() const { return static_cast<std::int64_t>(SDL_GetTicks64() - start); }
  std::int64_t Wall() const { return clock.Now(Real()); }

  // The time of the next replayed event, or kNever.
  std::int64_t NextReplay() const {
    if (!options.replaying || replayNext >= options.replay.size()) return kNever;
    return options.replay[replayNext].time;
  }

  std::string Caption() const {
    return clock.Paused() ? window->caption + " - Pause" : window->caption;
  }

  bool Changed() {
    if (window == nullptr) return false;
    input.SyncBoxes(window, false);
    return dirty || !painted || !painted->Matches(*window, input.Boxes());
  }

  // Paints the window as its model says: the picture through the renderer,
  // the play field and text from the textures they are kept in. When nothing
  // but the play field changed, only the play field is drawn anew (where the
  // output keeps the picture shown before).
  void Paint() {
    if (window == nullptr) return;
    const std::vector<sdl::BoxView> boxes = input.Boxes();
    // What changed beside the play field: nothing, some labels' text, or more.
    const auto labels = !dirty && painted && boxes.empty() && window->picture != nullptr
                            ? painted->ChangedLabels(*window, boxes)
                            : std::nullopt;
    painted = WindowSnapshot::Take(*window, boxes);
    dirty = false;
    if (window->clientWidth <= 0 || window->clientHeight <= 0) return;  // not laid out yet
    screen.Show(Caption(), window->clientWidth, window->clientHeight);
    const sdl::SdlScreen::Drawing whole = [&](sdl::Surface& surface) {
      sdl::PaintWindow(surface, *window, boxes, text);
    };
    bool shown = false;
    if (labels && labels->empty()) {
      shown = screen.PresentField(*window->picture);
    } else if (labels) {
      // A label's text lies in a band from its place to the window's right
      // edge, well under two lines high; the window is drawn again there.
      sdl::Rect part;
      for (const std::size_t i : *labels) {
        const Label& label = *window->labels[i];
        const sdl::Rect band{label.left, label.top, window->clientWidth - label.left,
                             2 * text.LineHeight()};
        part = part.w > 0 ? Union(part, band) : band;
      }
      shown = screen.PresentPartAndField(whole, part, *window->picture);
    }
    if (!shown) screen.Present(whole);
    lastPaint = Real();
    if (repaints++ == 0 && Set("ZWIRK_LOG_FIRST_FRAME")) {
      // For timing the start from outside: the wall-clock time the first frame went out.
      const auto since = std::chrono::system_clock::now().time_since_epoch();
      std::cerr << "zwirk: first frame at "
                << std::chrono::duration_cast<std::chrono::microseconds>(since).count()
                << " us\n";
    }
  }

  // The logical picture, composed as the window shows it.
  const Bitmap& Picture() {
    if (window != nullptr) sdl::PaintWindow(canvas, *window, input.Boxes(), text);
    return canvas;
  }

  // Paints a change when its slot has come; otherwise returns the time of that
  // slot (wall clock), so that a wait ends there (kNever when nothing is waiting
  // to be shown).
  std::int64_t PaintIfDue() {
    if (!Changed()) return kNever;
    const std::int64_t due = lastPaint + kPaintInterval;
    if (Real() < due) return due;
    Paint();
    return kNever;
  }

  // Waits at most until `deadline` (wall clock) for the window system; what
  // comes is kept for the next Gather. Returns whether something came.
  bool WaitForInput(std::int64_t deadline) {
    const std::int64_t left = std::clamp<std::int64_t>(deadline - Real(), 0, kLongestWait);
    SDL_Event event;
    const bool came = waiting.Wait(event, static_cast<int>(left));
    lastPump = Real();  // the wait asked the window system
    if (!came) {
      if (lastPump >= deadline) lastTimedWake = lastPump;
      return false;
    }
    pending.push_back(event);
    return true;
  }

  void SetPaused(bool paused, std::vector<InputEvent>& events) {
    if (paused == clock.Paused()) return;
    if (paused) {
      // Keys held now would stay down for the game: they go up as the game stops.
      input.ReleaseAll(events);
      if (!options.replaying) pads.ReleaseAll(events);  // a replay's pad lines hold theirs
      clock.Pause(Real());
    } else {
      clock.Resume(Real());
    }
    dirty = true;  // the caption
  }

  void SaveScreenshot() {
    if (window == nullptr) return;
    const auto folder = PlayerFolder();
    if (!folder) {
      std::cerr << "zwirk: no folder for screenshots (neither XDG_DATA_HOME nor HOME is set)\n";
      return;
    }
    try {
      const auto file = platform::SaveScreenshot(Picture(), *folder / "screenshots", std::time(nullptr));
      std::cerr << "zwirk: screenshot " << file.string() << '\n';
    } catch (const Error& e) {
      std::cerr << "zwirk: cannot save the screenshot: " << e.what() << '\n';
    }
  }

  // Carries out a key the window keeps for itself.
  void Carry(sdl::WindowCommand command, std::vector<InputEvent>& events) {
    switch (command) {
      case sdl::WindowCommand::Fullscreen: {
        const bool fullscreen = !screen.Fullscreen();
        screen.ToggleFullscreen();
        dirty = true;
        if (options.fullscreenChanged) options.fullscreenChanged(fullscreen);
        break;
      }
      case sdl::WindowCommand::Screenshot: SaveScreenshot(); break;
      case sdl::WindowCommand::Pause: SetPaused(!clock.Paused(), events); break;
      case sdl::WindowCommand::None: break;
    }
  }

  // One event from the window system: the window's own business first, then
  // (unless paused) the game's input, with mouse positions in the logical picture.
  void Handle(SDL_Event& event, std::vector<InputEvent>& events) {
    // A replay holds the game keys that the pads pressed; while paused they press nothing.
    if (pads.Translate(event, !options.replaying && !clock.Paused(), events)) return;
    switch (event.type) {
      case SDL_WINDOWEVENT:
        // The editor's window, while the game plays a test run (an event
        // without a window is taken as this window's).
        if (event.window.windowID != 0 && event.window.windowID != screen.WindowId()) return;
        switch (event.window.event) {
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESTORED:
            dirty = true;  // the output must be drawn anew
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            if (options.pauseOnFocusLoss && !options.replaying) SetPaused(true, events);
            break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
        if (const auto key = LeaveKey(event.key.keysym)) {
          if (event.key.repeat == 0 && !leftBy) {
            leftBy = key;
            InputEvent close;
            close.kind = InputEvent::Kind::Close;
            events.push_back(close);
          }
          return;
        }
        if (const auto command = sdl::CommandFor(event.key, input.Typing(window));
            command != sdl::WindowCommand::None) {
          if (event.key.repeat == 0) Carry(command, events);
          return;
        }
        break;
      case SDL_MOUSEMOTION:
        screen.ToLogical(event.motion.x, event.motion.y, event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        screen.ToLogical(event.button.x, event.button.y, event.button.x, event.button.y);
        break;
      default: break;
    }
    const bool closing = event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT &&
                                                    event.window.event == SDL_WINDOWEVENT_CLOSE);
    if (clock.Paused() && !closing) return;  // while paused only closing counts
    input.Translate(event, window, text, !options.replaying, events);
  }

  // The leave key that a key is, if it is one.
  // A key the player has bound to a game key stays the game's.
  std::optional<EditorKey> LeaveKey(const SDL_Keysym& keysym) const {
    const SDL_Keycode sym = keysym.sym;
    if (sym < SDLK_F1 || sym > SDLK_F10) return std::nullopt;
    if (!options.keys.KeysOf(keysym.scancode).empty()) return std::nullopt;
    const auto key = static_cast<EditorKey>(static_cast<int>(EditorKey::F1) + (sym - SDLK_F1));
    for (const EditorKey k : options.leaveKeys) {
      if (k == key) return key;
    }
    return std::nullopt;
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
    // Asking the window system costs more than a game tick: once a millisecond
    // is enough, as what comes later in the same millisecond gets the same stamp.
    const std::int64_t real = Real();
    if (real != lastPump) {
      SDL_PumpEvents();
      lastPump = real;
    }
    events.clear();
    SDL_Event event;
    while (!pending.empty() ||
           SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      if (!pending.empty()) {
        event = pending.front();
        pending.pop_front();
      }
      Handle(event, events);
    }
    if (events.empty()) return;
    const std::int64_t stamp = std::max(lastStamp, std::min(std::max(low, wall), high));
    for (InputEvent& e : events) {
      e.time = stamp;
      queue.Push(std::move(e));
    }
    lastStamp = stamp;
  }

  SdlOptions options;
  sdl::SdlLibraries libraries;
  sdl::TextRenderer text;  // the layout's font, one logical pixel a pixel
  sdl::SdlScreen screen;
  sdl::SdlSound sound;
  sdl::SdlPads pads;
  sdl::SdlInput input;
  sdl::EventWait waiting;
  sdl::PauseClock clock;
  const Window* window = nullptr;
  Bitmap canvas;
  std::optional<WindowSnapshot> painted;
  bool dirty = false;  // drawn anew at the next paint, changed or not
  std::int64_t lastPaint = -kPaintInterval;
  std::uint64_t repaints = 0;
  std::uint64_t start = 0;
  std::int64_t lastPump = -1;
  std::int64_t lastTimedWake = -kPaintInterval;  // the last wait that ended at its time
  std::int64_t lastStamp = 0;
  std::size_t replayNext = 0;
  std::deque<SDL_Event> pending;
  std::vector<InputEvent> events;
  std::optional<EditorKey> leftBy;
};

SdlBackend::SdlBackend(const SdlOptions& options) : impl_(std::make_unique<Impl>(options)) {}

SdlBackend::~SdlBackend() = default;

void SdlBackend::Pump(EventQueue& queue, std::int64_t now) {
  impl_->sound.Poll();
  impl_->Gather(queue, now, kNever);
  // Changes are shown when the loop has caught up and waits; a loop that runs
  // behind the wall clock for long shows them here.
  if (impl_->Real() >= impl_->lastPaint + 2 * kPaintInterval) impl_->PaintIfDue();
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
    // A change waits for its paint slot. Timers wake the loop at most once a
    // paint interval: one due sooner after the last such wake waits, and the
    // loop then catches up on the timers due meanwhile in one go (a 1 ms timer
    // runs every tick, in bursts). Input ends a wait at once.
    const std::int64_t wake =
        paintSlot != kNever
            ? paintSlot
            : std::max(impl_->clock.WallAt(until), impl_->lastTimedWake + kPaintInterval);
    if (impl_->WaitForInput(wake)) return;
  }
}

void SdlBackend::Sleep(std::int64_t from, std::int64_t to, EventQueue& queue) {
  // The pause holds the thread for its whole length, as on the system the game
  // was made for, and at least until the game's clock has reached its end.
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 end = SDL_GetPerformanceCounter() +
                     static_cast<Uint64>(std::max<std::int64_t>(to - from, 0)) * frequency / 1000;
  for (;;) {
    impl_->Gather(queue, from, to);
    const std::int64_t paintSlot = impl_->PaintIfDue();
    const Uint64 counter = SDL_GetPerformanceCounter();
    if (impl_->Wall() >= to && counter >= end) return;
    // The real time left, in whole milliseconds rounded up.
    const auto realLeft =
        counter >= end ? 0 : static_cast<std::int64_t>(((end - counter) * 1000 + frequency - 1) / frequency);
    const std::int64_t until = std::max(impl_->clock.WallAt(to), impl_->Real() + realLeft);
    impl_->WaitForInput(std::min(paintSlot, until));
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
  return impl_->Picture();
}

Bitmap SdlBackend::WindowPixels() {
  if (impl_->Changed()) impl_->Paint();
  if (impl_->window == nullptr) return Bitmap();
  const std::vector<sdl::BoxView> boxes = impl_->input.Boxes();
  return impl_->screen.Capture(
      [&](sdl::Surface& surface) { sdl::PaintWindow(surface, *impl_->window, boxes, impl_->text); });
}

sdl::Viewport SdlBackend::Placement() const { return impl_->screen.Place(); }

std::string SdlBackend::Caption() const { return impl_->screen.Caption(); }

bool SdlBackend::Paused() const { return impl_->clock.Paused(); }

bool SdlBackend::Fullscreen() const { return impl_->screen.Fullscreen(); }

std::int64_t SdlBackend::Wall() const { return impl_->Wall(); }

std::uint64_t SdlBackend::Repaints() const { return impl_->repaints; }

std::optional<std::pair<int, int>> SdlBackend::ResizedByPlayer() const {
  const auto size = impl_->screen.WindowedSize();
  if (size == impl_->screen.OpeningSize()) return std::nullopt;
  return size;
}

int SdlBackend::Pads() const { return impl_->pads.Count(); }
std::optional<EditorKey> SdlBackend::LeftBy() const { return impl_->leftBy; }

}  // namespace platform
