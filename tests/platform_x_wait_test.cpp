// Waiting for input under a real X server: the test runs itself again inside
// xvfb-run, where the window's wait sleeps on the connection to the server.

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/EventQueue.h"
#include "platform/sdl/EventWait.h"
#include "platform/sdl/SdlBackend.h"
#include "support/Prozess.h"
#include "support/SdlHilfen.h"
#include "support/XFenster.h"

namespace {

constexpr const char* kInsideX = "ZWIRK_INSIDE_X";

TEST(SdlWindowUnderX, WaitingSleepsOnTheConnectionAndInputEndsItAtOnce) {
  BRAUCHT_X();
  const std::string Selbst = std::filesystem::read_symlink("/proc/self/exe").string();
  const Prozessergebnis Lauf = Ausfuehren(
      "/usr/bin/env",
      {"xvfb-run", "-a", "-s", "-screen 0 800x700x24", "env", "SDL_VIDEODRIVER=x11",
       std::string(kInsideX) + "=1",
       "LSAN_OPTIONS=suppressions=" ZWIRK_SOURCE_DIR "/tests/support/lsan-x11.supp", Selbst,
       "--gtest_filter=SdlWindowInsideX.*"},
      60);
  ASSERT_EQ(Lauf.Status, 0) << Lauf.Ausgabe << Lauf.Fehlerausgabe;
  // It ran, and was not skipped.
  EXPECT_NE(Lauf.Ausgabe.find("[  PASSED  ] 1 test"), std::string::npos) << Lauf.Ausgabe;
}

TEST(SdlWindowInsideX, WaitingSleepsOnTheConnectionAndInputEndsItAtOnce) {
  if (std::getenv(kInsideX) == nullptr) GTEST_SKIP() << "run inside xvfb-run by SdlWindowUnderX";
  Form form;
  platform::SdlBackend backend(platform::SdlOptions{});
  backend.Attach(&form.window);
  ASSERT_TRUE(platform::sdl::EventWait(TheWindow()).OnConnection());
  platform::EventQueue queue;
  // The window's own events after it opened.
  for (int i = 0; i < 20; ++i) {
    backend.WaitUntil(backend.Wall() + 20);
    backend.Pump(queue, backend.Wall());
  }
  while (!queue.Empty()) queue.Pop();

  const std::clock_t cpu = std::clock();
  const auto started = std::chrono::steady_clock::now();
  const std::int64_t until = backend.Wall() + 150;  // after the clocks: see SdlWindow's test
  backend.WaitUntil(until);
  const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
  EXPECT_TRUE(backend.Reached(until));
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(140));
  EXPECT_LT(cpuMs, 60.0) << "the wait must sleep, not spin";

  // Waiting for input only (a second at a time): another client moving the
  // pointer into the window ends it at once, not when the second is over.
  std::chrono::steady_clock::time_point moved;
  std::thread mover([&moved] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(std::system("xdotool search --name 'Finde den Zwirk' mousemove --window %1 40 40"
                          " >/dev/null 2>&1"),
              0);
    moved = std::chrono::steady_clock::now();
  });
  const auto waited = std::chrono::steady_clock::now();
  backend.WaitUntil(platform::kNever);
  const auto ended = std::chrono::steady_clock::now();
  mover.join();
  EXPECT_GE(ended - waited, std::chrono::milliseconds(90)) << "it ended before the input came";
  // A wait that missed the input would end with its one-second slice, some
  // 900 ms after the move; a busy machine may delay the server's event itself.
  EXPECT_LT(ended - moved, std::chrono::milliseconds(700)) << "the input did not end the wait";
}

}  // namespace
