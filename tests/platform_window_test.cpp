// The window at today's sizes: where the picture lands at a whole factor (or
// sharp), mouse positions mapped back to it, fullscreen, screenshots, pause and
// focus, and the loop that catches up on fast timers between paints. SDL's
// dummy video driver with its software renderer: pixel for pixel.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/Controls.h"
#include "platform/EventQueue.h"
#include "platform/Png.h"
#include "platform/Scheduler.h"
#include "platform/sdl/PauseClock.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlWindowPainter.h"
#include "platform/sdl/Viewport.h"
#include "platform/sdl/WindowKeys.h"
#include "support/SdlHilfen.h"

namespace {

namespace fs = std::filesystem;
using platform::Bitmap;
using platform::DialogBox;
using platform::InputEvent;
using platform::sdl::ScaleMode;
using platform::sdl::Viewport;
using platform::sdl::WindowCommand;

TEST(WindowViewport, TheLargestWholeFactorThatFitsCentredOrSharpBetween) {
  struct Case {
    int w, h;
    ScaleMode mode;
    int factor, x, y, shownW, shownH;
  };
  const Case cases[] = {
      {534, 615, ScaleMode::Integer, 1, 0, 0, 534, 615},
      {1067, 1229, ScaleMode::Integer, 1, 266, 307, 534, 615},  // just short of 2
      {1200, 1300, ScaleMode::Integer, 2, 66, 35, 1068, 1230},
      {1920, 1080, ScaleMode::Integer, 1, 693, 232, 534, 615},
      {3840, 2160, ScaleMode::Integer, 3, 1119, 157, 1602, 1845},
      {400, 300, ScaleMode::Integer, 1, -67, -157, 534, 615},   // smaller: cut, centred
      {1000, 1000, ScaleMode::Sharp, 2, 66, 0, 868, 1000},      // 1.63: drawn at 2
      {1068, 1230, ScaleMode::Sharp, 2, 0, 0, 1068, 1230},      // whole: nothing to smooth
      {3840, 2160, ScaleMode::Sharp, 4, 982, 0, 1876, 2160},
  };
  for (const Case& c : cases) {
    const Viewport v = platform::sdl::FitPicture(c.w, c.h, 534, 615, c.mode);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(v.factor, c.factor);
    EXPECT_EQ(v.x, c.x);
    EXPECT_EQ(v.y, c.y);
    EXPECT_EQ(v.w, c.shownW);
    EXPECT_EQ(v.h, c.shownH);
    EXPECT_EQ(v.Whole(), c.mode == ScaleMode::Integer || c.shownW == 2 * 534);
  }
  // The screens' usable areas: 1 at 1080p, 2 at 1440p, 3 at 2160p.
  EXPECT_EQ(platform::sdl::OpeningFactor(1920, 1050, 534, 615), 1);
  EXPECT_EQ(platform::sdl::OpeningFactor(2560, 1400, 534, 615), 2);
  EXPECT_EQ(platform::sdl::OpeningFactor(3840, 2120, 534, 615), 3);
  EXPECT_EQ(platform::sdl::OpeningFactor(1024, 600, 534, 615), 1);

  // Back from the output: the block of a logical pixel, and outside the picture.
  const Viewport v = platform::sdl::FitPicture(1200, 1300, 534, 615, ScaleMode::Integer);
  int x = 0;
  int y = 0;
  v.ToLogical(66, 35, x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(0, 0));
  v.ToLogical(66 + 2 * 533 + 1, 35 + 2 * 614 + 1, x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(533, 614));
  v.ToLogical(65, 34, x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(-1, -1));
  v.ToLogical(66 + 2 * 534, 35, x, y);
  EXPECT_EQ(x, 534);
}

TEST(WindowPauseClock, StandsStillWhilePausedAndLeavesThePauseOut) {
  platform::sdl::PauseClock clock;
  EXPECT_EQ(clock.Now(100), 100);
  EXPECT_EQ(clock.WallAt(150), 150);
  clock.Pause(120);
  EXPECT_EQ(clock.Now(500), 120);
  EXPECT_EQ(clock.WallAt(150), platform::kNever);
  clock.Pause(600);  // paused already: changes nothing
  clock.Resume(1120);
  EXPECT_EQ(clock.Now(1120), 120);
  EXPECT_EQ(clock.Now(1130), 130);
  EXPECT_EQ(clock.WallAt(150), 1150);
  clock.Pause(1200);
  clock.Resume(1300);
  EXPECT_EQ(clock.Now(1300), 200);
  EXPECT_EQ(clock.WallAt(platform::kNever), platform::kNever);
}

TEST(WindowKeys, FullscreenScreenshotAndPauseKeys) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    bool typing;
    WindowCommand command;
  };
  const Case cases[] = {
      {SDLK_RETURN, KMOD_LALT, false, WindowCommand::Fullscreen},
      {SDLK_KP_ENTER, KMOD_RALT, true, WindowCommand::Fullscreen},
      {SDLK_RETURN, KMOD_NONE, false, WindowCommand::None},  // answers a box
      {SDLK_F11, KMOD_NONE, true, WindowCommand::Fullscreen},
      {SDLK_F12, KMOD_NONE, false, WindowCommand::Screenshot},
      {SDLK_PAUSE, KMOD_NONE, true, WindowCommand::Pause},
      {SDLK_p, KMOD_NONE, false, WindowCommand::Pause},
      {SDLK_p, KMOD_LSHIFT, false, WindowCommand::Pause},
      {SDLK_p, KMOD_NONE, true, WindowCommand::None},  // a letter in an input box
      {SDLK_SPACE, KMOD_LALT, false, WindowCommand::None},
  };
  for (const Case& c : cases) {
    SDL_KeyboardEvent key{};
    key.type = SDL_KEYDOWN;
    key.keysym.sym = c.sym;
    key.keysym.mod = c.mod;
    EXPECT_EQ(platform::sdl::CommandFor(key, c.typing), c.command) << SDL_GetKeyName(c.sym);
    key.type = SDL_KEYUP;
    EXPECT_EQ(platform::sdl::CommandFor(key, c.typing), WindowCommand::None);
  }
}

// The one window the backend opened.
// Whether every factor x factor block of `shown` at (x, y) + (dx, dy) repeats
// one pixel of `picture` at (px, py) + (dx / factor, dy / factor).
::testing::AssertionResult ShowsBlocks(const Bitmap& shown, int x, int y, int factor,
                                       const Bitmap& picture, int px, int py, int w, int h) {
  for (int ly = 0; ly < h; ++ly) {
    for (int lx = 0; lx < w; ++lx) {
      const std::uint32_t want = picture.Pixel(px + lx, py + ly);
      for (int d = 0; d < factor * factor; ++d) {
        const std::uint32_t got = shown.Pixel(x + lx * factor + d % factor, y + ly * factor + d / factor);
        if (got != want) {
          return ::testing::AssertionFailure()
                 << "logical " << px + lx << "," << py + ly << ": " << std::hex << got << " not " << want;
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// How many factor x factor blocks in the logical rectangle are not one colour.
int MixedBlocks(const Bitmap& shown, const Viewport& v, int left, int top, int w, int h) {
  int mixed = 0;
  for (int ly = top; ly < top + h; ++ly) {
    for (int lx = left; lx < left + w; ++lx) {
      const std::uint32_t first = shown.Pixel(v.x + lx * v.factor, v.y + ly * v.factor);
      for (int d = 1; d < v.factor * v.factor; ++d) {
        if (shown.Pixel(v.x + lx * v.factor + d % v.factor, v.y + ly * v.factor + d / v.factor) != first) {
          ++mixed;
          break;
        }
      }
    }
  }
  return mixed;
}

class ScaledWindow : public ::testing::Test {
 protected:
  void Open(platform::SdlOptions options = {}) {
    UseDummyDrivers();
    setenv("SDL_RENDER_DRIVER", "software", 1);
    backend.emplace(options);
    backend->Attach(&form.window);
    Drain();  // the window's own events after it opened
  }

  void Resize(int w, int h) {
    SDL_SetWindowSize(TheWindow(), w, h);
    Drain();
  }

  std::vector<InputEvent> Drain(std::int64_t now = 0) {
    backend->Pump(queue, now);
    std::vector<InputEvent> events;
    while (!queue.Empty()) events.push_back(queue.Pop());
    return events;
  }

  void Key(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    PushKey(sym, scancode, true, 0, mod);
    PushKey(sym, scancode, false, 0, mod);
  }

  // The window's output pixels as they are, not drawn anew.
  static Bitmap Output() {
    SDL_Surface* out = SDL_GetWindowSurface(TheWindow());
    if (out == nullptr || out->format->BytesPerPixel != 4) return Bitmap();
    Bitmap shown(out->w, out->h);
    for (int y = 0; y < out->h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(out->pixels) + y * out->pitch);
      for (int x = 0; x < out->w; ++x) shown.SetPixel(x, y, row[x] & 0xFFFFFFu);
    }
    return shown;
  }

  // The play field's pixels in the output as it is that are not those of the
  // window drawn whole; -1 when there is no output to read.
  int WrongFieldPixelsNow();

  Form form;
  std::optional<platform::SdlBackend> backend;
  platform::EventQueue queue;
};

TEST_F(ScaledWindow, AResizePicksTheFactorAndPlaceAndTheMouseMapsBack) {
  Open();
  // The dummy display is 1024 x 768: the window opens at factor 1.
  Viewport v = backend->Placement();
  EXPECT_EQ(v.factor, 1);
  EXPECT_EQ(std::make_pair(v.x, v.y), std::make_pair(0, 0));

  Resize(1200, 1300);
  v = backend->Placement();
  EXPECT_EQ(v.factor, 2);
  EXPECT_EQ(std::make_pair(v.x, v.y), std::make_pair(66, 35));
  const auto at = [&](int lx, int ly) { return std::make_pair(v.x + 2 * lx, v.y + 2 * ly); };
  auto [fx, fy] = at(16 + 150, 98 + 175);
  PushMotion(fx + 1, fy + 1);
  PushButton(fx, fy);
  PushButton(v.x - 1, v.y + 400);  // the border
  auto [cx, cy] = at(16 + 6, 48 + 12);
  PushButton(cx, cy);  // the check box's square
  EXPECT_EQ(Describe(Drain()), "move 150 175;click 150 175;music;");

  Resize(1602, 1845);
  v = backend->Placement();
  EXPECT_EQ(v.factor, 3);
  EXPECT_EQ(std::make_pair(v.x, v.y), std::make_pair(0, 0));
  PushMotion(3 * (16 + 499) + 2, 3 * (98 + 499) + 2);
  EXPECT_EQ(Describe(Drain()), "move 499 499;");
}

TEST_F(ScaledWindow, ThePlayFieldIsSquareBlocksAndTheTextIsDrawnAtTheWindowsResolution) {
  Open();
  DialogBox box{DialogBox::Kind::Input, "Case Map", "Gib den Namen der Map ein:", "Map1.txt",
                false, false};
  for (const auto& [w, h] : {std::make_pair(1200, 1300), std::make_pair(1602, 1845)}) {
    Resize(w, h);
    const Viewport v = backend->Placement();
    const Bitmap logical = backend->Screenshot();
    const Bitmap shown = backend->WindowPixels();
    ASSERT_EQ(shown.Width(), w);
    ASSERT_EQ(shown.Height(), h);
    SCOPED_TRACE("factor " + std::to_string(v.factor));
    if (v.x > 0) {
      EXPECT_EQ(shown.Pixel(v.x - 1, h / 2), 0x000000u) << "the border";
    }
    EXPECT_TRUE(ShowsBlocks(shown, v.x + 16 * v.factor, v.y + 98 * v.factor, v.factor, logical, 16, 98,
                            500, 500));
    // The background and the check box's square: blocks of the logical picture.
    EXPECT_TRUE(ShowsBlocks(shown, v.x, v.y, v.factor, logical, 0, 0, 534, 6));
    EXPECT_TRUE(ShowsBlocks(shown, v.x + 16 * v.factor, v.y + 54 * v.factor, v.factor, logical, 16,
                            54, 13, 13));
    // Text has detail finer than a block: the label and the check box's caption.
    EXPECT_GT(MixedBlocks(shown, v, 16, 8, 55, 12), 30);
    EXPECT_GT(MixedBlocks(shown, v, 34, 48, 120, 25), 60);
    EXPECT_EQ(MixedBlocks(shown, v, 16, 54, 15, 13), 0) << "the square and its tick are blocks";
  }
  // A box at 3x: its frame in blocks, its text crisp, its OK button where the layout says.
  form.window.boxes.push_back(&box);
  const Viewport v = backend->Placement();
  const Bitmap shown = backend->WindowPixels();
  platform::sdl::TextRenderer text(platform::sdl::PreferredFonts(), "/usr/share/fonts",
                                   platform::sdl::kFontPixels);
  const platform::sdl::BoxLayout layout = platform::sdl::LayoutBox(box, 534, 615, text);
  EXPECT_GT(MixedBlocks(shown, v, layout.prompt.x, layout.prompt.y, layout.prompt.w, layout.prompt.h), 50);
  EXPECT_EQ(MixedBlocks(shown, v, layout.frame.x, layout.frame.y, layout.frame.w, 2), 0);
  PushButton(v.x + 3 * (layout.ok.x + 2), v.y + 3 * (layout.ok.y + 2));
  EXPECT_EQ(Describe(Drain()), "answer Map1.txt;");
}

// A new frame in the play field is written into the window's pixels without
// the renderer, and a label's new text is drawn again in its place alone: the
// output then holds what drawing the whole window gives, at each whole factor.
TEST_F(ScaledWindow, APlayFieldOrLabelChangedAloneShowsWhatDrawingTheWholeWindowShows) {
  Open();
  struct Change {
    int seed;  // of the play field's picture, 0 for the one before
    const char* label;
  };
  const Change changes[] = {{8, "MB-Anzahl"}, {9, "70"}, {0, "1234567"}, {10, "MB"}};
  for (const auto& [w, h] : {std::make_pair(534, 615), std::make_pair(1602, 1845)}) {
    Resize(w, h);
    backend->Screenshot();  // the whole window, drawn anew after the resize
    SCOPED_TRACE("factor " + std::to_string(backend->Placement().factor));
    for (const Change& change : changes) {
      SCOPED_TRACE(change.label);
      if (change.seed != 0) {
        form.area.picture = Form::Pattern(change.seed);
        ++form.area.version;
      }
      form.label.caption = change.label;
      const std::uint64_t before = backend->Repaints();
      backend->Screenshot();  // paints what changed
      ASSERT_EQ(backend->Repaints(), before + 1);
      const Bitmap shown = Output();
      ASSERT_FALSE(shown.Empty());
      EXPECT_TRUE(shown == backend->WindowPixels());
    }
  }
}

// Each logical pixel of the play field is a block at the factor in the output.
int ScaledWindow::WrongFieldPixelsNow() {
  const Bitmap logical = backend->Screenshot();
  const Bitmap shown = Output();
  if (shown.Empty()) return -1;
  const Viewport v = backend->Placement();
  const platform::PictureArea& area = form.area;
  int wrong = 0;
  for (int y = 0; y < area.height * v.factor; ++y) {
    for (int x = 0; x < area.width * v.factor; ++x) {
      const int lx = area.left + x / v.factor;
      const int ly = area.top + y / v.factor;
      wrong += shown.Pixel(v.x + area.left * v.factor + x, v.y + area.top * v.factor + y) !=
               logical.Pixel(lx, ly);
    }
  }
  return wrong;
}

// A frame that says which rows it changed has only those written again: after
// frames composed but never shown, a picture shown in another way, and frames
// that changed one row or none, the output holds what drawing the whole window
// gives, at each whole factor.
TEST_F(ScaledWindow, APlayFieldThatSaysWhichRowsChangedShowsWhatDrawingTheWholeWindowShows) {
  Open();
  struct Frame {
    int seed;   // of the rows composed anew; 0: another picture shown whole
    int first;  // the rows composed anew
    int count;
    bool painted;  // whether the window shows it before the next one comes
  };
  const Frame frames[] = {{4, 0, 500, true},  {5, 100, 20, true},  {6, 300, 7, false},
                          {7, 480, 20, true}, {8, 490, 10, false}, {0, 0, 0, true},
                          {9, 0, 500, true},  {10, 250, 1, true},  {11, 0, 0, true}};
  for (const auto& [w, h] : {std::make_pair(534, 615), std::make_pair(1602, 1845)}) {
    Resize(w, h);
    backend->Screenshot();  // the whole window, drawn anew after the resize
    SCOPED_TRACE("factor " + std::to_string(backend->Placement().factor));
    for (const Frame& frame : frames) {
      if (frame.seed == 0) {
        form.area.Show(Form::Pattern(w));
      } else {
        Bitmap& picture = form.area.RedrawRows();
        const Bitmap rows = Form::Pattern(frame.seed);
        platform::Blit(picture, 0, frame.first, rows, 0, frame.first, rows.Width(), frame.count,
                       platform::RasterOp::Copy);
        form.area.ChangedRows(frame.first, frame.count);
      }
      if (!frame.painted) continue;
      EXPECT_EQ(WrongFieldPixelsNow(), 0) << "after the frame of seed " << frame.seed;
    }
    const Bitmap shown = Output();
    ASSERT_FALSE(shown.Empty());
    EXPECT_TRUE(shown == backend->WindowPixels());
  }
}

// A frame that says which columns of which rows it changed has only those
// written again where the window shows the frame before it; after a frame
// never shown, the rows it changed are written whole. Changes at the field's
// left and right edges, at each whole factor.
TEST_F(ScaledWindow, APlayFieldThatSaysWhichColumnsChangedShowsWhatDrawingTheWholeWindowShows) {
  Open();
  struct Frame {
    int seed;  // of the rectangle composed anew
    int x, y, w, h;
    bool painted;  // whether the window shows it before the next one comes
  };
  const Frame frames[] = {{4, 0, 0, 500, 500, true},   {5, 0, 10, 16, 30, true},
                          {6, 492, 40, 8, 5, true},    {7, 100, 200, 3, 50, false},
                          {8, 296, 220, 48, 10, true}, {9, 250, 499, 1, 1, true},
                          {10, 7, 300, 130, 2, true},  {11, 0, 0, 0, 0, true}};
  for (const auto& [w, h] : {std::make_pair(534, 615), std::make_pair(1602, 1845)}) {
    Resize(w, h);
    backend->Screenshot();  // the whole window, drawn anew after the resize
    SCOPED_TRACE("factor " + std::to_string(backend->Placement().factor));
    for (const Frame& frame : frames) {
      Bitmap& picture = form.area.RedrawRows();
      const Bitmap pattern = Form::Pattern(frame.seed);
      platform::Blit(picture, frame.x, frame.y, pattern, frame.x, frame.y, frame.w, frame.h,
                     platform::RasterOp::Copy);
      for (int y = frame.y; y < frame.y + frame.h; ++y) {
        form.area.ChangedColumns(y, frame.x, frame.w);
      }
      if (!frame.painted) continue;
      EXPECT_EQ(WrongFieldPixelsNow(), 0) << "after the frame of seed " << frame.seed;
    }
  }
}

TEST_F(ScaledWindow, SharpScalesBetweenWholeFactorsWithoutBlurringMoreThanAPixel) {
  platform::SdlOptions options;
  options.scale = ScaleMode::Sharp;
  Open(options);
  Bitmap halves(500, 500, 0xC00000);
  for (int y = 0; y < 500; ++y) {
    for (int x = 250; x < 500; ++x) halves.SetPixel(x, y, 0x0000C0);
  }
  form.area.Show(halves);
  Resize(1000, 1000);
  const Viewport v = backend->Placement();
  EXPECT_EQ(v.factor, 2);
  EXPECT_EQ(std::make_pair(v.x, v.w), std::make_pair(66, 868));
  const Bitmap shown = backend->WindowPixels();
  EXPECT_EQ(shown.Pixel(v.x - 1, 500), 0x000000u);
  // Along a row through the play field: red, at most one pixel between, blue.
  const double scale = 868.0 / 534;
  const int y = static_cast<int>((98 + 250) * scale);
  const int left = v.x + static_cast<int>((16 + 5) * scale);
  const int right = v.x + static_cast<int>((16 + 495) * scale);
  int between = 0;
  for (int x = left; x < right; ++x) {
    const std::uint32_t p = shown.Pixel(x, y);
    if (p != 0xC00000u && p != 0x0000C0u) ++between;
  }
  EXPECT_LE(between, 1);
  EXPECT_EQ(shown.Pixel(left, y), 0xC00000u);
  EXPECT_EQ(shown.Pixel(right, y), 0x0000C0u);
  // The mouse maps back through the fractional scale.
  PushMotion(v.x + static_cast<int>((16 + 300.5) * scale), static_cast<int>((98 + 100.5) * scale));
  EXPECT_EQ(Describe(Drain()), "move 300 100;");
}

TEST_F(ScaledWindow, FullscreenKeysToggleAndNeverReachTheGame) {
  Open();
  DialogBox box{DialogBox::Kind::Input, "Case Map", "Map?", "Map1.txt", false, false};
  form.window.boxes.push_back(&box);
  Resize(1200, 1300);
  const Viewport windowed = backend->Placement();
  ASSERT_EQ(windowed.factor, 2);
  Key(SDLK_F11, SDL_SCANCODE_F11);
  EXPECT_EQ(Describe(Drain()), "");
  EXPECT_TRUE(backend->Fullscreen());
  const Viewport v = backend->Placement();  // the dummy display, 1024 x 768
  EXPECT_EQ(std::make_pair(v.x, v.y), std::make_pair((1024 - 534) / 2, (768 - 615) / 2));
  // Alt+Enter toggles; it does not answer the box.
  Key(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  EXPECT_EQ(Describe(Drain()), "");
  EXPECT_FALSE(backend->Fullscreen());
  // Back in the window as it was before, its size and picture with it.
  EXPECT_EQ(backend->Placement(), windowed);
  Key(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT);
  PushKey(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, true, 1, KMOD_RALT);  // held: no repeat
  EXPECT_EQ(Describe(Drain()), "");
  EXPECT_TRUE(backend->Fullscreen());
  Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
  EXPECT_EQ(Describe(Drain()), "answer Map1.txt;");
}

// A folder of its own for the player's files, as XDG_DATA_HOME.
struct PlayerFolder {
  fs::path root = fs::temp_directory_path() / ("zwirk-window-test-" + std::to_string(::getpid()));
  std::optional<std::string> before;
  PlayerFolder() {
    if (const char* old = std::getenv("XDG_DATA_HOME")) before = old;
    fs::remove_all(root);
    setenv("XDG_DATA_HOME", root.c_str(), 1);
  }
  ~PlayerFolder() {
    if (before) {
      setenv("XDG_DATA_HOME", before->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    fs::remove_all(root);
  }
  std::vector<fs::path> Screenshots() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(root / "zwirk/screenshots")) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
  }
};

TEST_F(ScaledWindow, F12SavesTheLogicalPictureUnscaledAsPng) {
  PlayerFolder player;
  Open();
  Resize(1200, 1300);
  form.check.checked = false;
  ::testing::internal::CaptureStderr();
  Key(SDLK_F12, SDL_SCANCODE_F12);
  Key(SDLK_F12, SDL_SCANCODE_F12);  // the same second: a name of its own
  EXPECT_EQ(Describe(Drain()), "");
  const std::string said = ::testing::internal::GetCapturedStderr();
  const std::vector<fs::path> files = player.Screenshots();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].extension(), ".png");
  EXPECT_NE(said.find(files[0].string()), std::string::npos) << said;
  EXPECT_NE(said.find(files[1].string()), std::string::npos) << said;
  const Bitmap saved = platform::LoadPng(files[0]);
  EXPECT_EQ(saved.Width(), 534);
  EXPECT_EQ(saved.Height(), 615);
  EXPECT_EQ(saved, backend->Screenshot());
  EXPECT_EQ(saved.Pixel(16 + 6, 60), 0xFFFFFFu) << "shows the box unchecked";
}

TEST_F(ScaledWindow, PauseStopsTheClockReleasesKeysAndKeepsInputFromTheGame) {
  Open();
  PushKey(SDLK_SPACE, SDL_SCANCODE_SPACE, true);
  EXPECT_EQ(Describe(Drain()), "down space;");
  Key(SDLK_p, SDL_SCANCODE_P);
  PushKey(SDLK_RIGHT, SDL_SCANCODE_RIGHT, true);
  PushButton(16 + 10, 98 + 10);
  const std::vector<InputEvent> released = Drain();
  EXPECT_EQ(Describe(released), "up space;");
  ASSERT_TRUE(backend->Paused());
  backend->Screenshot();  // shows the caption
  EXPECT_EQ(backend->Caption(), "Finde den Zwirk - Pause");
  const std::int64_t stopped = backend->Wall();
  EXPECT_GE(stopped, released[0].time);
  EXPECT_FALSE(backend->Reached(stopped + 1));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(backend->Wall(), stopped);
  PushKey(SDLK_RIGHT, SDL_SCANCODE_RIGHT, false);
  EXPECT_EQ(Describe(Drain()), "");

  Key(SDLK_PAUSE, SDL_SCANCODE_PAUSE);
  EXPECT_EQ(Describe(Drain()), "");
  EXPECT_FALSE(backend->Paused());
  backend->Screenshot();
  EXPECT_EQ(backend->Caption(), "Finde den Zwirk");
  EXPECT_LT(backend->Wall() - stopped, 40) << "the clock goes on where it stopped";
  PushKey(SDLK_LEFT, SDL_SCANCODE_LEFT, true);
  EXPECT_EQ(Describe(Drain()), "down left;");

  // In an input box P is a letter.
  DialogBox box{DialogBox::Kind::Input, "Case Map", "Map?", "", false, false};
  form.window.boxes.push_back(&box);
  Drain();
  Key(SDLK_p, SDL_SCANCODE_P);
  PushText("p");
  Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
  EXPECT_EQ(Describe(Drain()), "answer p;");
  EXPECT_FALSE(backend->Paused());
}

TEST_F(ScaledWindow, LosingTheFocusReleasesTheKeysAndPausesWhenThePlayerPlays) {
  struct Case {
    bool pauseOnFocusLoss;
    bool replaying;
    bool pauses;
  };
  for (const Case c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
    backend.reset();
    platform::SdlOptions options;
    options.pauseOnFocusLoss = c.pauseOnFocusLoss;
    options.replaying = c.replaying;
    Open(options);
    PushKey(SDLK_UP, SDL_SCANCODE_UP, true);
    PushKey(SDLK_LCTRL, SDL_SCANCODE_LCTRL, true);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(Describe(Drain()), c.replaying ? "" : "down up;down ctrl;up up;up ctrl;");
    EXPECT_EQ(backend->Paused(), c.pauses);
  }
}

TEST_F(ScaledWindow, EveryTickOfAFastTimerRunsWhileTheWindowPaintsAtItsOwnPace) {
  Open();
  platform::Scheduler clock(*backend);
  platform::Timer menu("menu", 1, true);
  // The clock starts at 0, behind the window's: 300 ms of waiting after catching up.
  const std::int64_t end = backend->Wall() + 300;
  int ticks = 0;
  menu.OnTimer = [&] {
    ++ticks;
    ++form.area.version;
    if (clock.Now() >= end) clock.Quit();
  };
  clock.Add(menu);
  const std::uint64_t before = backend->Repaints();
  clock.Run();
  clock.Remove(menu);
  EXPECT_EQ(ticks, end);
  EXPECT_GE(backend->Wall(), end);
  const std::uint64_t painted = backend->Repaints() - before;
  // Paints come while the timer runs, not only once at its end (how many
  // depends on how much of the processor the machine gives the test).
  EXPECT_GE(painted, 2u);
  EXPECT_LE(painted, static_cast<std::uint64_t>(backend->Wall() / 15 + 2));
}

}  // namespace
