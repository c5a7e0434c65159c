// The loop and its virtual clock: the order of timers due together, merged
// periods after a pause, restarts, key events during a pause, modal boxes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/InputScript.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using platform::Application;
using platform::HeadlessBackend;
using platform::Key;
using platform::Timer;

// Runs the application loop on a headless backend, where time is virtual and input comes from a
// short script, and compares what happened with an exact log. Each test builds a Lauf from a
// script and an end time, adds its timers to the clock, sets handlers that write to Protokoll
// through Merke, and calls Run. Because each entry starts with the virtual time, one comparison
// checks both the order and the moment of the calls. Timers are added before Run, and the order of
// adding matters where two are due together.
struct Lauf {
  explicit Lauf(const std::string& Skript = "", std::int64_t Bis = 1000)
      : Backend(platform::ParseInputScript(Skript, "test").events, Bis),
        App(Backend, platform::GameFolder(".")) {
    Backend.SetEchoMessages(false);
  }
  // Must stay declared before App: members are built in the order of declaration, and App is
  // constructed with this backend.
  HeadlessBackend Backend;
  Application App;
  std::vector<std::string> Protokoll;

  void Merke(const std::string& Was) {
    Protokoll.push_back(std::to_string(App.Clock().Now()) + " " + Was);
  }
};

// The timers are declared in the opposite order to the one they are added in, so only adding can
// explain a before b at 40. The missing "!" on b at 40 shows that the key due at 40 was not yet
// down.
TEST(Scheduler, TimersDueTogetherFireInTheOrderTheyWereAddedAndBeforeEvents) {
  Lauf L("40 tap space\n", 40);
  Timer Zweiter("b", 20, true), Erster("a", 40, true);
  L.App.Clock().Add(Erster);
  L.App.Clock().Add(Zweiter);
  Erster.OnTimer = [&] { L.Merke("a"); };
  Zweiter.OnTimer = [&] { L.Merke(std::string("b") + (L.App.Keys().IsDown(Key::Space) ? "!" : "")); };
  L.App.SetEventObserver([&](const platform::InputEvent&) { L.Merke("event"); });
  L.App.Run();
  EXPECT_EQ(L.Protokoll, (std::vector<std::string>{"20 b", "40 a", "40 b", "40 event"}));
}

// The pause lasts from 20 to 270. The periods due at 40, 60 and so on up to 260 give one call at
// 270, and the next comes at 280, not 290: the timer keeps its old grid of 20.
TEST(Scheduler, PeriodsMissedDuringAPauseMergeIntoOneCall) {
  Lauf L("", 330);
  Timer Takt("takt", 20, true);
  L.App.Clock().Add(Takt);
  bool Pausiert = false;
  Takt.OnTimer = [&] {
    L.Merke("takt");
    if (!Pausiert) {
      Pausiert = true;
      L.App.Sleep(250);
    }
  };
  L.App.Run();
  EXPECT_EQ(L.Protokoll, (std::vector<std::string>{"20 takt", "270 takt", "280 takt", "300 takt",
                                                    "320 takt"}));
}

// Beobachtet is added first so that at 100 and 200 it fires before Schalter changes it. Had
// switching on at 50 restarted it, it would fire at 150; had the same interval at 150 done so, at
// 250 instead of 200. The new interval counts from 200: 270, 340, and 410 is past the end.
TEST(Scheduler, SwitchingAndIntervalChangesFollowTheTimerRules) {
  Lauf L("", 400);
  Timer Beobachtet("beobachtet", 100, true), Schalter("schalter", 50, true);
  L.App.Clock().Add(Beobachtet);
  L.App.Clock().Add(Schalter);
  Beobachtet.OnTimer = [&] { L.Merke("beobachtet"); };
  int Aufrufe = 0;
  Schalter.OnTimer = [&] {
    ++Aufrufe;
    if (Aufrufe == 1) {  // at 50: on while on changes nothing, off and on restarts
      Beobachtet.SetEnabled(true);
      L.Merke("an");
    }
    if (Aufrufe == 2) {  // at 100, after the watched timer fired: restart
      Beobachtet.SetEnabled(false);
      Beobachtet.SetEnabled(true);
      L.Merke("neu");
    }
    if (Aufrufe == 3) {  // at 150: the same interval changes nothing
      Beobachtet.SetInterval(100);
    }
    if (Aufrufe == 4) {  // at 200, right after it fired: a new interval restarts it
      Beobachtet.SetInterval(70);
      L.Merke("70");
      Schalter.SetEnabled(false);
    }
  };
  L.App.Run();
  EXPECT_EQ(L.Protokoll,
            (std::vector<std::string>{"50 an", "100 beobachtet", "100 neu", "200 beobachtet",
                                      "200 70", "270 beobachtet", "340 beobachtet"}));
}

TEST(Scheduler, KeysArriveDuringAPauseOtherEventsWaitForTheLoop) {
  Lauf L("30 down right\n30 move 5 6\n", 100);
  Timer Takt("takt", 20, true);
  L.App.Clock().Add(Takt);
  platform::Window Fenster;
  platform::PictureArea Feld;
  Feld.onMouseMove = [&](int, int) { L.Merke("maus"); };
  Fenster.picture = &Feld;
  L.App.SetMainWindow(&Fenster);
  bool Einmal = true;
  Takt.OnTimer = [&] {
    if (!Einmal) return;
    Einmal = false;
    // Sleeps from 20 to 120, across both script lines at 30. The key is already down when the
    // handler goes on, but the mouse move is delivered only after the handler has returned, and
    // still is although 120 lies past the end time.
    L.App.Sleep(100);
    L.Merke(L.App.Keys().IsDown(Key::Right) ? "rechts unten" : "nichts");
  };
  L.App.Run();
  EXPECT_EQ(L.Protokoll, (std::vector<std::string>{"120 rechts unten", "120 maus"}));
}

// At 1000 the timer fires before the key event, so the tick at 1020 is the first to see it, and
// the one at 1040 no longer does.
TEST(Scheduler, AKeyDownIsFirstSeenByTheNextTick) {
  Lauf L("1000 tap t\n", 1060);
  Timer Takt("takt", 20, true);
  L.App.Clock().Add(Takt);
  Takt.OnTimer = [&] {
    if (L.App.Keys().Pressed(Key::T)) L.Merke("sprung");
  };
  L.App.Run();
  EXPECT_EQ(L.Protokoll, (std::vector<std::string>{"1020 sprung"}));
}

TEST(Scheduler, TimersGoOnWhileAModalBoxIsOpenAndTheFormIsDisabled) {
  Lauf L("35 click 1 1\n65 answer\n", 100);
  Timer Box("box", 10, true), Takt("takt", 20, true);
  L.App.Clock().Add(Box);
  L.App.Clock().Add(Takt);
  platform::Window Fenster;
  platform::PictureArea Feld;
  Feld.onMouseDown = [&](int, int) { L.Merke("klick"); };
  Fenster.picture = &Feld;
  L.App.SetMainWindow(&Fenster);
  Box.OnTimer = [&] {
    // Switched off before the box opens; left on, the timer would come due again at 20 and the log
    // would no longer be about a single box.
    Box.SetEnabled(false);
    L.App.ShowMessage("Hallo");
    L.Merke("zu");
  };
  Takt.OnTimer = [&] { L.Merke(L.App.BoxOpen() ? "takt in box" : "takt"); };
  L.App.Run();
  // The click at 35 leaves no "klick" because the box is open. The handler that opened it at 10
  // goes on only at 65.
  EXPECT_EQ(L.Protokoll,
            (std::vector<std::string>{"20 takt in box", "40 takt in box", "60 takt in box",
                                      "65 zu", "80 takt", "100 takt"}));
  EXPECT_EQ(L.App.Log().Entries().front(), "message Hallo");
}

// The answer at 5 finds no box and is kept for the one opened at 10. The cancel at 6 then closes
// the second box, also at 10, which returns its default Map1.txt.
TEST(Scheduler, AnAnswerBeforeItsBoxClosesTheNextBoxAndAnInputBoxCancelledGivesItsDefault) {
  Lauf L("5 answer Map7.txt\n6 cancel\n", 100);
  Timer Frage("frage", 10, true);
  L.App.Clock().Add(Frage);
  Frage.OnTimer = [&] {
    Frage.SetEnabled(false);
    L.Merke(L.App.InputBox("Case Map", "Name?", "Map1.txt"));
    L.Merke(L.App.InputBox("Case Map", "Name?", "Map1.txt"));
  };
  L.App.Run();
  EXPECT_EQ(L.Protokoll, (std::vector<std::string>{"10 Map7.txt", "10 Map1.txt"}));
}

TEST(Scheduler, CloseEndsTheProgramEvenInsideABoxAndTheRunEndsAfterUntil) {
  Lauf Geschlossen("50 close\n", 1000);
  Timer Takt("takt", 20, true);
  Geschlossen.App.Clock().Add(Takt);
  Takt.OnTimer = [&] { Geschlossen.App.ShowMessage("offen"); };
  Geschlossen.App.Run();
  // The script never answers the box opened at 20, so the close at 50 has to end both the box and
  // Run, long before 1000.
  EXPECT_EQ(Geschlossen.App.Clock().Now(), 50);

  Lauf Begrenzt("", 99);
  Timer Takt2("takt", 20, true);
  Begrenzt.App.Clock().Add(Takt2);
  int Aufrufe = 0;
  Takt2.OnTimer = [&] { ++Aufrufe; };
  Begrenzt.App.Run();
  EXPECT_EQ(Aufrufe, 4);  // 20, 40, 60, 80; the one due at 100 lies after the end
}

TEST(Scheduler, AnErrorEscapingAHandlerIsShownOnceAndErrorBoxesNeverStack) {
  Lauf L("100 answer\n", 150);
  Timer Takt("takt", 20, true);
  L.App.Clock().Add(Takt);
  int Aufrufe = 0;
  Takt.OnTimer = [&] {
    ++Aufrufe;
    throw platform::Error("kaputt " + std::to_string(Aufrufe));
  };
  L.App.Run();
  std::vector<std::string> Boxen;
  for (const auto& Eintrag : L.App.Log().Entries()) Boxen.push_back(Eintrag);
  // The first error's box stays open until 100; the errors meanwhile only go to
  // standard error; after it closed, the next error opens a box again.
  EXPECT_EQ(Boxen, (std::vector<std::string>{"message kaputt 1", "message kaputt 6"}));
  // Calls come every 20 ms from 20 to 140. The one at 100 fires before the answer due at 100, so
  // error 5 still meets an open box and error 6, at 120, is the first to open a new one.
  EXPECT_EQ(Aufrufe, 7);
}

}  // namespace
