// The keyboard and the pads together in the loop: a game key held by both goes
// up only when both let go; a box takes one answer from the pad; and a
// recording stays in time order when a pause lets keys pass earlier events.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/InputScript.h"
#include "platform/RecordingWriter.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using platform::Application;
using platform::InputEvent;
using platform::Timer;

// A script's events; "T pad gone" (the window's alone) pulls the pad out.
std::vector<InputEvent> Ereignisse(const std::string& Skript) {
  std::vector<InputEvent> Alle;
  std::istringstream Zeilen(Skript);
  for (std::string Zeile; std::getline(Zeilen, Zeile);) {
    if (const auto Weg = Zeile.find(" pad gone"); Weg != std::string::npos) {
      InputEvent E;
      E.kind = InputEvent::Kind::PadGone;
      E.time = std::stoll(Zeile.substr(0, Weg));
      Alle.push_back(E);
    } else {
      Alle.push_back(platform::ParseInputScript(Zeile + "\n", "test").events.at(0));
    }
  }
  return Alle;
}

struct Lauf {
  explicit Lauf(const std::string& Skript, std::int64_t Bis = 1000)
      : Backend(Ereignisse(Skript), Bis), App(Backend, platform::GameFolder(".")) {
    Backend.SetEchoMessages(false);
    App.SetEventObserver([this](const InputEvent& E) {
      Gesehen += platform::FormatEvent(E) + "\n";
      Schreiber.Add(E, App.Clock().Queue().NextTime());
    });
  }
  platform::HeadlessBackend Backend;
  Application App;
  std::string Gesehen;  // what the game saw, in the order it saw it
  std::ostringstream Aufnahme;
  platform::RecordingWriter Schreiber{Aufnahme};
};

TEST(Eingabequellen, AKeyHeldByTheKeyboardAndAPadGoesUpWhenBothLetGo) {
  struct Fall {
    const char* Skript;
    const char* Gesehen;
  };
  const Fall Faelle[] = {
      // The pad lets go first, then the keyboard.
      {"100 down right\n200 pad down dpright\n300 pad up dpright\n400 up right\n",
       "100 down right\n400 up right\n"},
      // The keyboard lets go first, then the stick.
      {"100 pad axis leftx 20000\n200 down right\n300 up right\n400 pad axis leftx 0\n",
       "100 down right\n400 up right\n"},
      // A tap of a key the pad holds leaves it down; pulling the pad out while
      // the keyboard holds the key too leaves it down.
      {"100 pad down a\n200 tap space\n300 down space\n400 pad gone\n500 up space\n",
       "100 down space\n500 up space\n"},
      // Each alone, as before.
      {"100 down left\n200 up left\n300 pad down dpleft\n400 pad gone\n",
       "100 down left\n200 up left\n300 down left\n400 up left\n"},
  };
  for (const Fall& F : Faelle) {
    Lauf L(F.Skript);
    L.App.Run();
    EXPECT_EQ(L.Gesehen, F.Gesehen) << F.Skript;
  }
}

// Two presses of A reach the loop while it sleeps in a box: the first answers
// the box, the second must not answer the next box.
TEST(Eingabequellen, ABoxTakesOneAnswerFromThePad) {
  Lauf L("100 pad tap a\n110 pad tap a\n120 pad down b\n130 pad up b\n", 2000);
  Timer Oeffnen("box", 10, true), Schlafen("schlaf", 50, true);
  L.App.Clock().Add(Oeffnen);
  L.App.Clock().Add(Schlafen);
  std::vector<std::string> Antworten;
  Oeffnen.OnTimer = [&] {
    Oeffnen.SetEnabled(false);
    Antworten.push_back(L.App.InputBox("Case Map", "Map?", "eins"));
    Antworten.push_back(L.App.InputBox("Case Map", "Map?", "zwei"));
    Antworten.push_back("fertig");
  };
  Schlafen.OnTimer = [&] {
    Schlafen.SetEnabled(false);
    L.App.Sleep(100);
  };
  L.App.Run();
  EXPECT_EQ(Antworten, std::vector<std::string>{"eins"});
  EXPECT_EQ(L.Gesehen, "100 answer eins\n");
}

// During a pause the keys go on; a click that came before them waits for the
// loop. The recording still runs forward in time and replays the same.
TEST(Eingabequellen, ARecordingIsInTimeOrderWhenAPauseLetsKeysPassAClick) {
  const std::string Skript = "100 click 5 6\n120 down right\n130 move 7 8\n300 up right\n";
  Lauf L(Skript);
  Timer Schlafen("schlaf", 50, true);
  L.App.Clock().Add(Schlafen);
  Schlafen.OnTimer = [&] {
    Schlafen.SetEnabled(false);
    L.App.Sleep(100);
  };
  L.App.Run();
  L.Schreiber.Finish();
  EXPECT_EQ(L.Gesehen, "120 down right\n100 click 5 6\n130 move 7 8\n300 up right\n");
  EXPECT_EQ(L.Aufnahme.str(), Skript);

  // Events of one time keep the order they came in; each is written once its
  // time can no longer be passed.
  std::ostringstream Aus;
  platform::RecordingWriter Schreiber(Aus);
  const auto E = [](const std::string& Zeile) {
    return platform::ParseInputScript(Zeile + "\n", "test").events.at(0);
  };
  Schreiber.Add(E("120 down right"), 100);
  EXPECT_EQ(Aus.str(), "");
  Schreiber.Add(E("100 click 5 6"), 120);
  Schreiber.Add(E("120 tap 1"), 200);
  EXPECT_EQ(Aus.str(), "100 click 5 6\n120 down right\n120 tap 1\n");
  Schreiber.Add(E("250 up right"), std::nullopt);
  EXPECT_EQ(Aus.str(), "100 click 5 6\n120 down right\n120 tap 1\n250 up right\n");
}

}  // namespace
