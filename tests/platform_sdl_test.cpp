// The window on SDL (dummy video driver): what it shows, how the window
// system's events become the game's input, the wall clock, the open boxes, and
// finding fonts and soundfonts.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/Controls.h"
#include "platform/Error.h"
#include "platform/EventQueue.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlWindowPainter.h"
#include "platform/sdl/Soundfont.h"
#include "support/SdlHilfen.h"

namespace {

namespace fs = std::filesystem;
using platform::Bitmap;
using platform::DialogBox;
using platform::InputEvent;
using platform::Key;
using Kind = InputEvent::Kind;

// Gives each test a fresh backend on the dummy drivers with a form attached. Tests push SDL events
// or change the form, then look at the queue through Drain or at the picture through Screenshot.
class SdlWindow : public ::testing::Test {
 protected:
  // Static because it runs while the fixture's members are still being built. The dummy drivers
  // have to be chosen before the backend is constructed from these options.
  static platform::SdlOptions Options() {
    UseDummyDrivers();
    return platform::SdlOptions{};
  }

  void SetUp() override { backend.Attach(&form.window); }

  // Pumps once with the given loop time and empties the queue in order, so each call returns only
  // what arrived since the last one.
  std::vector<InputEvent> Drain(std::int64_t now = 0) {
    backend.Pump(queue, now);
    std::vector<InputEvent> events;
    while (!queue.Empty()) events.push_back(queue.Pop());
    return events;
  }

  // Works out where a box's parts lie, so that tests can click them without fixed coordinates. It
  // matches the picture only as long as the backend uses the same fonts, text size and client
  // area.
  platform::sdl::BoxLayout Layout(const DialogBox& box) {
    platform::sdl::TextRenderer text(platform::sdl::PreferredFonts(), "/usr/share/fonts",
                                     platform::sdl::kFontPixels);
    return platform::sdl::LayoutBox(box, form.window.clientWidth, form.window.clientHeight, text);
  }

  platform::SdlBackend backend{Options()};
  Form form;
  platform::EventQueue queue;
};

// All three channels must be below 0x60. The form's grey 0xF0F0F0 is not dark, and neither is the
// title bar's 0x0A246A, because of its blue.
bool Dark(std::uint32_t rgb) {
  return ((rgb >> 16) & 0xFF) < 0x60 && ((rgb >> 8) & 0xFF) < 0x60 && (rgb & 0xFF) < 0x60;
}

// Text is checked by the number of dark pixels, since its exact shape depends on the installed
// font. The right and bottom edges are exclusive.
int CountDark(const Bitmap& shot, int left, int top, int width, int height) {
  int dark = 0;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) dark += Dark(shot.Pixel(x, y)) ? 1 : 0;
  }
  return dark;
}

TEST_F(SdlWindow, ShowsTheFormsBackgroundLabelCheckBoxAndPlayFieldPixelForPixel) {
  Bitmap shot = backend.Screenshot();
  ASSERT_EQ(shot.Width(), 534);
  ASSERT_EQ(shot.Height(), 615);
  EXPECT_EQ(shot.Pixel(3, 3), 0xF0F0F0u);
  EXPECT_EQ(shot.Pixel(530, 70), 0xF0F0F0u);
  EXPECT_EQ(shot.Pixel(8, 300), 0xF0F0F0u);
  const Bitmap frame = Form::Pattern(7);
  for (int y = 0; y < 500; ++y) {
    for (int x = 0; x < 500; ++x) {
      // The play field's top left corner is at (16, 98) in the window. ASSERT ends the test at the
      // first wrong pixel instead of reporting up to 250000.
      ASSERT_EQ(shot.Pixel(16 + x, 98 + y), frame.Pixel(x, y)) << "at " << x << "," << y;
    }
  }
  EXPECT_GT(CountDark(shot, 16, 8, 60, 14), 20) << "the label's text";
  EXPECT_GT(CountDark(shot, 34, 48, 120, 25), 40) << "the check box's caption";
  // The 13 x 13 square is centred in the box's 25 pixels: rows 54 to 66.
  EXPECT_EQ(shot.Pixel(16 + 6, 55), 0xFFFFFFu);
  // These 9 x 9 pixels lie inside the square's border, so only the tick can make them dark.
  EXPECT_GT(CountDark(shot, 18, 56, 9, 9), 10) << "the tick";

  form.check.checked = false;
  form.area.Show(Form::Pattern(99));
  // No Pump comes between the changes and this call, so the screenshot itself has to bring the
  // picture up to date.
  shot = backend.Screenshot();
  EXPECT_EQ(CountDark(shot, 18, 56, 9, 9), 0) << "no tick";
  EXPECT_EQ(shot.Pixel(16 + 123, 98 + 45), Form::Pattern(99).Pixel(123, 45));
}

TEST_F(SdlWindow, RepaintsChangesAtMostEveryFifteenMillisecondsAndBeforeEveryWait) {
  // A picture every half millisecond, faster than the 1 ms menu timer draws them.
  ++form.area.version;
  backend.Screenshot();  // painted now: the next paint comes 15 ms later at the earliest
  const std::uint64_t before = backend.Repaints();
  const std::int64_t start = backend.Wall();
  int changes = 0;
  // Both conditions must be met: a slow machine may need longer than 150 ms to make 100 changes.
  while (backend.Wall() < start + 150 || changes < 100) {
    ++form.area.version;
    ++changes;
    backend.Pump(queue, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  const std::int64_t elapsed = backend.Wall() - start;
  const std::uint64_t painted = backend.Repaints() - before;
  EXPECT_GE(painted, 1u);
  // The limit follows the time really taken, as the sleeps may overrun: 150 ms allow 150 / 15 + 1
  // = 11 paints.
  EXPECT_LE(painted, static_cast<std::uint64_t>(elapsed / 15 + 1)) << "in " << elapsed << " ms";

  // A change right after a paint is shown before the loop goes to sleep.
  backend.Pump(queue, 0);
  ++form.area.version;
  const std::uint64_t waiting = backend.Repaints();
  backend.WaitUntil(backend.Wall() + 40);
  // Exactly one paint: the pending change is shown, and the rest of the wait adds none.
  EXPECT_EQ(backend.Repaints(), waiting + 1);
  // Nothing changed: no repaint.
  backend.WaitUntil(backend.Wall() + 20);
  backend.Pump(queue, 0);
  EXPECT_EQ(backend.Repaints(), waiting + 1);
}

TEST_F(SdlWindow, TheGamesKeysGoDownAndUpOnceWithoutAutoRepeat) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    Key key;
  };
  // Keys are listed with both symbol and scancode, since either may identify them. Left and right
  // Ctrl map to the same game key.
  const Case cases[] = {
      {SDLK_SPACE, SDL_SCANCODE_SPACE, Key::Space}, {SDLK_t, SDL_SCANCODE_T, Key::T},
      {SDLK_UP, SDL_SCANCODE_UP, Key::Up},          {SDLK_RIGHT, SDL_SCANCODE_RIGHT, Key::Right},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, Key::Left},    {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, Key::Esc},
      {SDLK_1, SDL_SCANCODE_1, Key::D1},            {SDLK_2, SDL_SCANCODE_2, Key::D2},
      {SDLK_3, SDL_SCANCODE_3, Key::D3},            {SDLK_4, SDL_SCANCODE_4, Key::D4},
      {SDLK_LCTRL, SDL_SCANCODE_LCTRL, Key::Ctrl},  {SDLK_RCTRL, SDL_SCANCODE_RCTRL, Key::Ctrl},
      // The digit row by its place: a layout that gives it other symbols.
      {SDLK_AMPERSAND, SDL_SCANCODE_1, Key::D1},
  };
  for (const Case& c : cases) {
    PushKey(c.sym, c.scancode, true);
    PushKey(c.sym, c.scancode, true, 1);  // auto-repeat
    PushKey(c.sym, c.scancode, false);
    const std::string name(platform::KeyName(c.key));
    // Three SDL events went in, but only one down and one up may come out.
    EXPECT_EQ(Describe(Drain()), "down " + name + ";up " + name + ";");
  }
  // A key the game does not use leaves nothing in the queue.
  PushKey(SDLK_a, SDL_SCANCODE_A, true);
  PushKey(SDLK_a, SDL_SCANCODE_A, false);
  EXPECT_EQ(Describe(Drain()), "");
}

TEST_F(SdlWindow, BothCtrlKeysAreOneAndLosingFocusReleasesWhatIsHeld) {
  PushKey(SDLK_LCTRL, SDL_SCANCODE_LCTRL, true);
  PushKey(SDLK_RCTRL, SDL_SCANCODE_RCTRL, true);
  // The other Ctrl is still held, so this release must not report the shared key as up.
  PushKey(SDLK_LCTRL, SDL_SCANCODE_LCTRL, false);
  EXPECT_EQ(Describe(Drain()), "down ctrl;");
  PushKey(SDLK_RCTRL, SDL_SCANCODE_RCTRL, false);
  EXPECT_EQ(Describe(Drain()), "up ctrl;");

  PushKey(SDLK_RIGHT, SDL_SCANCODE_RIGHT, true);
  PushKey(SDLK_SPACE, SDL_SCANCODE_SPACE, true);
  // The window gets no key releases while another one has the focus, so without this a held key
  // would stay down. The real release afterwards must not produce a second up.
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushKey(SDLK_RIGHT, SDL_SCANCODE_RIGHT, false);  // released elsewhere: already up
  EXPECT_EQ(Describe(Drain()), "down right;down space;up right;up space;");
}

TEST_F(SdlWindow, ThePointerCountsOverThePlayFieldInItsOwnCoordinatesAndTheCheckBoxClicks) {
  // The field's origin is subtracted: window (26, 118) becomes (10, 20).
  PushMotion(16 + 10, 98 + 20);
  PushMotion(5, 5);          // over the form
  // The field is 500 wide, so its last column is 499 and this point is already outside.
  PushMotion(16 + 500, 98);  // just right of the field
  // The right button counts as a click too, here on the field's very last pixel.
  PushButton(16 + 499, 98 + 499, SDL_BUTTON_RIGHT);
  PushButton(15, 98);
  PushButton(16 + 150, 48 + 12);  // the check box's caption
  PushButton(16 + 6, 48 + 12);    // its square
  EXPECT_EQ(Describe(Drain()), "move 10 20;click 499 499;music;music;");

  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  // SDL can report both a closed window and a quit for the same action; the game must see one
  // close.
  PushQuit();
  EXPECT_EQ(Describe(Drain()), "close;");
}

TEST_F(SdlWindow, AnInputBoxEditsItsDefaultAndAnswersWithEnter) {
  DialogBox box{DialogBox::Kind::Input, "Case Map", "Gib den Namen der Map ein:", "Map1.txt",
                false, false};
  // The window keeps a pointer, so the box has to outlive its place in the list.
  form.window.boxes.push_back(&box);
  const platform::sdl::BoxLayout layout = Layout(box);
  Bitmap shot = backend.Screenshot();
  // Sampled near the right end of the title bar, away from the title text.
  EXPECT_EQ(shot.Pixel(layout.title.x + layout.title.w - 3, layout.title.y + 2), 0x0A246Au);
  EXPECT_GT(CountDark(shot, layout.ok.x + 2, layout.ok.y + 2, layout.ok.w - 4, layout.ok.h - 4), 5)
      << "the OK button's caption";

  // The edit line goes from Map1.txt to Map7, loses its last letter to become Map, then grows to
  // Map2. and finally Map2.txt.
  PushText("Map7");  // replaces the default, which starts selected
  PushKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, true);
  PushKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, false);
  PushText("2.");
  // SDL delivers a key press and the text it produces as separate events. The game gets the key,
  // the edit line gets the letter, and neither may swallow the other.
  PushKey(SDLK_t, SDL_SCANCODE_T, true);  // a game key as well as a letter
  PushText("t");
  PushKey(SDLK_t, SDL_SCANCODE_T, false);
  PushText("xt");
  EXPECT_EQ(Describe(Drain()), "down t;up t;");
  const Bitmap typed = backend.Screenshot();
  EXPECT_NE(typed, shot) << "the edit line shows the typing";

  PushMotion(16 + 10, 98 + 10);  // the form behind the box takes no pointer
  PushButton(16 + 10, 98 + 10);
  PushButton(layout.frame.x + 3, layout.frame.y + layout.frame.h - 3);  // the box, no button
  PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, true);
  PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, false);
  // Nothing has been drained yet, so this second Enter meets the same box and must not answer it
  // again.
  PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, true);  // the box has answered already
  EXPECT_EQ(Describe(Drain()), "answer Map2.txt;");

  // The loop took the answer; a box just like it opens in the same place.
  PushKey(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, true);
  // The typed text is gone and the default is back, and the keypad's Enter answers like the main
  // one.
  EXPECT_EQ(Describe(Drain()), "answer Map1.txt;");
}

TEST_F(SdlWindow, EscapeOrCancelCancelsAnInputBoxAndAnswersAMessageBox) {
  DialogBox input{DialogBox::Kind::Input, "Zahl", "Gib mal ne Zahl ein", "20", false, false};
  form.window.boxes.push_back(&input);
  PushText("7");
  PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true);
  PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false);
  // Escape is also a game key, so its down and up are passed on around the cancel.
  EXPECT_EQ(Describe(Drain()), "down esc;cancel;up esc;");

  DialogBox other{DialogBox::Kind::Input, "Zahl2", "Multipliziere", "2000", false, false};
  form.window.boxes.back() = &other;
  const platform::sdl::BoxLayout otherLayout = Layout(other);
  PushButton(otherLayout.cancel.x + 5, otherLayout.cancel.y + 5);
  EXPECT_EQ(Describe(Drain()), "cancel;");
  // The box opens afresh: the 7 typed before the cancel is forgotten, and OK answers with the
  // default 20.
  form.window.boxes.back() = &input;
  const platform::sdl::BoxLayout inputLayout = Layout(input);
  PushButton(inputLayout.ok.x + inputLayout.ok.w / 2, inputLayout.ok.y + inputLayout.ok.h / 2);
  EXPECT_EQ(Describe(Drain()), "answer 20;");

  DialogBox message{DialogBox::Kind::Message, "Finde den Zwirk", "Wirklich?????", "", false,
                    false};
  form.window.boxes.back() = &message;
  PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true);
  // A message box has nothing to cancel, so Escape gives an answer without text.
  EXPECT_EQ(Describe(Drain()), "down esc;answer;");
  DialogBox next{DialogBox::Kind::Message, "Finde den Zwirk", "und ansonsten", "", false, false};
  form.window.boxes.back() = &next;
  const platform::sdl::BoxLayout messageLayout = Layout(next);
  // A width of 0 stands for the missing Cancel button.
  EXPECT_EQ(messageLayout.cancel.w, 0);
  PushButton(messageLayout.ok.x + 1, messageLayout.ok.y + 1);
  EXPECT_EQ(Describe(Drain()), "answer;");
}

TEST_F(SdlWindow, StampsFollowTheLoopAndTheWallClockAndNeverDecrease) {
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::int64_t wall = backend.Wall();
  EXPECT_GE(wall, 20);
  PushKey(SDLK_UP, SDL_SCANCODE_UP, true);
  // The loop's time of 3 lies behind the wall clock, so the stamp follows the wall clock.
  std::vector<InputEvent> events = Drain(3);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_GE(events[0].time, wall);
  EXPECT_LT(events[0].time, 5000);

  PushKey(SDLK_UP, SDL_SCANCODE_UP, false);
  // Now the loop's time is ahead of the wall clock and sets the stamp.
  events = Drain(5000);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].time, 5000);

  PushKey(SDLK_UP, SDL_SCANCODE_UP, true);
  // Both the loop's time and the wall clock are now behind the last stamp, so 5000 is kept; a
  // smaller stamp would put this event before the previous one.
  events = Drain(10);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].time, 5000);
}

TEST_F(SdlWindow, APauseTakesItsTimeOnTheWallClockAndQueuesTheKeysMeanwhile) {
  const std::int64_t from = backend.Wall();
  const auto started = std::chrono::steady_clock::now();
  PushKey(SDLK_SPACE, SDL_SCANCODE_SPACE, true);
  // The key is already waiting in SDL when the pause starts, so Sleep itself has to move it into
  // the queue, stamped within the pause.
  backend.Sleep(from, from + 50, queue);
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(50));
  EXPECT_GE(backend.Wall(), from + 50);
  ASSERT_FALSE(queue.Empty());
  const InputEvent key = queue.Pop();
  EXPECT_EQ(key.kind, Kind::KeyDown);
  EXPECT_GE(key.time, from);
  EXPECT_LE(key.time, from + 50);
}

TEST_F(SdlWindow, WaitingSleepsUntilItsTimeOrTheNextInputWithoutSpinning) {
  Drain();  // the window's own events after it opened
  EXPECT_FALSE(backend.Reached(platform::kNever));
  // The clocks are read before the time to wait for: a busy machine may stop
  // the test anywhere, and the wait must still be seen to take its 150 ms.
  const std::clock_t cpu = std::clock();
  const auto started = std::chrono::steady_clock::now();
  const std::int64_t until = backend.Wall() + 150;
  EXPECT_FALSE(backend.Reached(until));
  backend.WaitUntil(until);
  const auto elapsed = std::chrono::steady_clock::now() - started;
  // std::clock counts processor time, not elapsed time, so a wait that really sleeps adds hardly
  // anything to it.
  const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
  EXPECT_TRUE(backend.Reached(until));
  // Slightly less than the 150 ms asked for, as the two clocks are read at different moments and
  // Wall counts whole milliseconds.
  EXPECT_GE(elapsed, std::chrono::milliseconds(140));
  EXPECT_LT(cpuMs, 60.0) << "the wait must sleep, not spin";

  // Waiting for input only: a key pressed elsewhere ends it.
  std::thread presser([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    PushKey(SDLK_LEFT, SDL_SCANCODE_LEFT, true);
  });
  // This wait has no end time and blocks the test's own thread, so the key must come from a second
  // one. If input did not end the wait, the test would hang here.
  backend.WaitUntil(platform::kNever);
  presser.join();
  EXPECT_EQ(Describe(Drain()), "down left;");
}

TEST(SdlReplay, ReplayedEventsComeAtTheirTimesAndThePlayerIsNotHeard) {
  UseDummyDrivers();
  Form form;
  platform::SdlOptions options;
  options.replaying = true;
  options.replay = {InputEvent{300, Kind::KeyDown, Key::Space, 0, 0, {}},
                    InputEvent{301, Kind::Click, Key::Space, 3, 4, {}}};
  platform::SdlBackend backend(options);
  backend.Attach(&form.window);
  platform::EventQueue queue;
  std::vector<std::string> got;
  // The wall clock is read after the pump. Read before it, an event falling due in between would
  // look as if it had come too early.
  const auto take = [&] {
    backend.Pump(queue, 0);
    const std::int64_t wall = backend.Wall();
    while (!queue.Empty()) {
      const InputEvent event = queue.Pop();
      EXPECT_LE(event.time, wall) << "a replayed event before its time";
      got.push_back(platform::FormatEvent(event));
    }
  };
  // Live keys and clicks pushed during a replay must leave no trace: the list compared below holds
  // the replayed events alone.
  PushKey(SDLK_LEFT, SDL_SCANCODE_LEFT, true);
  PushButton(20, 100);
  take();

  while (backend.Wall() < 310) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // A timer due after a replayed event waits for it, even when its time has come.
  if (got.size() < 2) {
    EXPECT_FALSE(backend.Reached(305));
  }
  backend.WaitUntil(305);
  take();
  EXPECT_EQ(got, (std::vector<std::string>{"300 down space", "301 click 3 4"}));
  EXPECT_TRUE(backend.Reached(305));

  // Closing the window still works during a replay. The time of that event is not predictable, so
  // only the text from the first blank on is compared.
  PushQuit();
  take();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got.back().substr(got.back().find(' ')), " close");
}

// A temporary folder, removed again at the end of the test.
struct TempFolder {
  // Process id and test name keep parallel runs apart. The name comes from the running test, so a
  // TempFolder can be made only inside one.
  fs::path root = fs::temp_directory_path() /
                  ("zwirk-sdl-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TempFolder() { fs::create_directories(root); }
  ~TempFolder() { fs::remove_all(root); }
  // Creates missing parent folders too. The stream is closed before the return, so the file is
  // complete; the one-byte default serves tests that look only at names.
  fs::path Write(const std::string& name, const std::string& bytes = "x") const {
    const fs::path file = root / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
};

TEST(SdlSoundfont, GivenThenGameFolderThenTheSystemsInOrder) {
  TempFolder temp;
  const fs::path given = temp.Write("mine.sf2");
  const fs::path game = temp.root / "game";
  temp.Write("game/b.sf3");
  // Written after b.sf3 yet expected first, so the order of names decides, not that of creation.
  // The extension's case does not matter.
  const fs::path inGame = temp.Write("game/a.SF2");
  temp.Write("game/readme.txt");
  const fs::path system2 = temp.Write("sys/TimGM6mb.sf2");
  const std::vector<fs::path> system = {temp.root / "sys/missing.sf2", system2};
  using platform::sdl::FindSoundfont;

  EXPECT_EQ(FindSoundfont(given, game, system), given);
  // A given file that does not exist is passed over without an error, and the search goes on in
  // the game's folder.
  EXPECT_EQ(FindSoundfont(temp.root / "gone.sf2", game, system), inGame);
  EXPECT_EQ(FindSoundfont(std::nullopt, temp.root / "none", system), system2);
  EXPECT_EQ(FindSoundfont(std::nullopt, temp.root / "none", {system[0]}), std::nullopt);
}

TEST(SdlFont, PreferredFontsFirstThenAnyTtfUnderTheFolder) {
  TempFolder temp;
  temp.Write("fonts/y/b.TTF");
  // x/c.ttf is expected ahead of y/b.TTF, which was written earlier, so the path decides. The .otf
  // file does not count.
  const fs::path first = temp.Write("fonts/x/c.ttf");
  temp.Write("fonts/a.otf");
  const fs::path preferred = temp.Write("pref/Sans.ttf");
  using platform::sdl::FindFont;

  EXPECT_EQ(FindFont({temp.root / "pref/missing.ttf", preferred}, temp.root / "fonts"), preferred);
  EXPECT_EQ(FindFont({temp.root / "pref/missing.ttf"}, temp.root / "fonts"), first);
  // The folder was never created; that gives no result rather than an exception.
  EXPECT_EQ(FindFont({}, temp.root / "empty"), std::nullopt);
}

// One long note: a standard MIDI file, format 0, one track.
std::string TinyMidi() {
  // The track length 13 is the 9 bytes of the note plus 4 for the end mark. The delta time 0x83
  // 0x60 is 3 * 128 + 96 = 480 ticks, or 48 quarters, about 24 seconds at MIDI's default tempo, so
  // the note cannot end during the test.
  const unsigned char bytes[] = {
      'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 10,     // 10 ticks a quarter
      'M', 'T', 'r', 'k', 0, 0, 0, 13,                       //
      0x00, 0x90, 0x3C, 0x40, 0x83, 0x60, 0x80, 0x3C, 0x00,  // on, 480 ticks, off
      0x00, 0xFF, 0x2F, 0x00,                                // end of track
  };
  // The size is passed because the bytes contain zeros, at which a plain C string would end.
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST(SdlSound, MusicChecksItsFileAndPausesAndResumesWhereItStopped) {
  UseDummyDrivers();
  TempFolder temp;
  const fs::path midi = temp.Write("HG1.mid", TinyMidi());
  const fs::path notMidi = temp.Write("HG2.mid", "RIFF....");
  {
    platform::sdl::SdlSound silent(std::nullopt);  // no soundfont: silent, no error
    ASSERT_TRUE(silent.Open());
    EXPECT_THROW(silent.OpenMusic(temp.root / "missing.mid"), platform::FileError);
    // The name ends in .mid but the content does not match, so the check has to look into the
    // file, even when nothing can be played.
    EXPECT_THROW(silent.OpenMusic(notMidi), platform::FileError);
    silent.OpenMusic(midi);
    EXPECT_FALSE(silent.MusicLoaded());
    silent.PlayMusic();
    silent.StopMusic();
    // Unlike OpenMusic, an effect that is missing or unreadable is ignored without an exception.
    silent.PlayEffect(temp.root / "missing.wav");
    silent.PlayEffect(notMidi);
  }
  const auto soundfont =
      platform::sdl::FindSoundfont(std::nullopt, {}, platform::sdl::SystemSoundfonts());
  if (!soundfont) GTEST_SKIP() << "no General MIDI soundfont installed";
  platform::sdl::SdlSound sound(soundfont);
  sound.OpenMusic(midi);
  ASSERT_TRUE(sound.MusicLoaded());
  sound.PlayMusic();
  // SDL_mixer reports paused music as still playing, so both questions are needed to tell the
  // states apart.
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_FALSE(Mix_PausedMusic());
  // Stopping only pauses the music, which lets the next PlayMusic go on from the same place;
  // CloseMusic is what ends it.
  sound.StopMusic();
  EXPECT_TRUE(Mix_PausedMusic());
  sound.PlayMusic();
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_FALSE(Mix_PausedMusic());
  sound.CloseMusic();
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_FALSE(sound.MusicLoaded());
}

}  // namespace
