// The game pad: what its buttons and stick mean in play, over the menu and in
// a box; that a script's pad lines play exactly as the keys they stand for;
// and that a recording holds the game's events, never the pad's.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/InputScript.h"
#include "platform/PadInput.h"
#include "shell/Programm.h"
#include "support/Mitschrift.h"
#include "support/Prozess.h"
#include "support/Testspiel.h"

namespace {

using platform::InputEvent;
using platform::Key;
using platform::PadButton;

// Checks how PadInput turns pad events into the game's own keys, pointer moves, clicks and
// answers, first by itself and then in whole games. The first tests feed single script lines to
// Translate together with a scene and compare the resulting events as text. Later ones play a
// script through Spurlauf and compare traces with Abweichung, so that a pad script and its key
// script have to give the same game. The last test runs the zwirk program itself to see where it
// takes the pad layout from. The random seed is fixed in the runs that are compared, as their
// traces could otherwise differ by chance.
enum class Ort { Spiel, Menue, Eingabe, Meldung };

// The scene keeps a pointer to the box it is given, so both boxes have to outlive it. For
// Ort::Spiel it has neither buttons nor a box, which is what Translate takes as play. A button is
// left, top, width and height, and the pointer goes to its middle: 151 + 199 / 2 is 250 and 151 +
// 49 / 2 is 175 in whole numbers, the "250 175" in the table below.
platform::PadScene Szene(Ort O, const platform::DialogBox& Eingabe,
                         const platform::DialogBox& Meldung) {
  platform::PadScene S;
  if (O == Ort::Menue) {
    // The game's menu: Info, Map and Exit, one under the other.
    for (int Oben : {151, 201, 251}) S.buttons.push_back({151, Oben, 199, 49});
  }
  if (O == Ort::Eingabe) S.box = &Eingabe;
  if (O == Ort::Meldung) S.box = &Meldung;
  return S;
}

// The time stays at its default, so a caller that compares the resulting text sets it afterwards.
InputEvent Weg(int Pad) {
  InputEvent E;
  E.kind = InputEvent::Kind::PadGone;
  E.pad = Pad;
  return E;
}

// Reads one line with the real script parser, so the tables below are written as scripts are. A
// text without an event makes at(0) throw.
InputEvent Zeile(const std::string& Text) {
  return platform::ParseInputScript(Text, "pad").events.at(0);
}

TEST(Pad, ButtonsAndStickMeanKeysInPlayThePointerOverTheMenuAndAnswersInABox) {
  // One pad event and the scene it arrives in. Steps of a case build on each other, because keys
  // held and the pointer's place carry over; an empty Bedeutung means that the event has no effect
  // in the game.
  struct Schritt {
    Ort Wo;
    InputEvent Ereignis;
    const char* Bedeutung;  // the events it means, one per line
  };
  struct Fall {
    const char* Name;
    std::vector<Schritt> Schritte;
  };
  // In the first case the stick counts as pushed beyond 8000 either way: 8000 lets go of right and
  // -8001 presses left. Swinging straight to 32767 releases left before it presses right. A
  // repeated "down dpright" counts once, so a single "up" ends it. Over the menu, the first step
  // down lands on the first button and a step up from there wraps round to the last. In the last
  // case both pads hold space, so unplugging pad 0 releases right alone, and space goes up when
  // pad 1 leaves.
  const Fall Faelle[] = {
      {"a key is down while any button or the stick holds it",
       {{Ort::Spiel, Zeile("1 pad down dpright"), "1 down right\n"},
        {Ort::Spiel, Zeile("2 pad axis leftx 20000"), ""},
        {Ort::Spiel, Zeile("3 pad up dpright"), ""},
        {Ort::Spiel, Zeile("4 pad axis leftx 8000"), "4 up right\n"},
        {Ort::Spiel, Zeile("5 pad axis leftx -8001"), "5 down left\n"},
        {Ort::Spiel, Zeile("6 pad axis leftx 32767"), "6 up left\n6 down right\n"},
        {Ort::Spiel, Zeile("7 pad axis lefty 32767"), ""},
        {Ort::Spiel, Zeile("8 pad down dpright"), ""},
        {Ort::Spiel, Zeile("9 pad down dpright"), ""},
        {Ort::Spiel, Zeile("10 pad axis leftx 0"), ""},
        {Ort::Spiel, Zeile("11 pad up dpright"), "11 up right\n"}}},
      {"a tap presses a key that nothing holds; unmapped buttons do nothing",
       {{Ort::Spiel, Zeile("1 pad tap a"), "1 tap space\n"},
        {Ort::Spiel, Zeile("2 pad down a"), "2 down space\n"},
        {Ort::Spiel, Zeile("3 pad tap a"), ""},
        {Ort::Spiel, Zeile("4 pad tap guide"), ""},
        {Ort::Spiel, Zeile("5 pad tap start"), "5 tap esc\n"},
        {Ort::Spiel, Zeile("6 pad tap leftshoulder"), "6 tap 3\n"}}},
      {"a button lets go of what it pressed, whatever the scene is by then",
       {{Ort::Spiel, Zeile("1 pad down a"), "1 down space\n"},
        {Ort::Menue, Zeile("2 pad up a"), "2 up space\n"},
        {Ort::Menue, Zeile("3 pad down dpdown"), "3 move 250 175\n"},
        {Ort::Spiel, Zeile("4 pad up dpdown"), ""}}},
      {"over the menu the d-pad and the stick step round the buttons and A clicks",
       {{Ort::Menue, Zeile("1 pad tap a"), ""},
        {Ort::Menue, Zeile("2 pad tap dpdown"), "2 move 250 175\n"},
        {Ort::Menue, Zeile("3 pad tap dpdown"), "3 move 250 225\n"},
        {Ort::Menue, Zeile("4 pad tap a"), "4 click 250 225\n"},
        {Ort::Menue, Zeile("5 pad tap dpup"), "5 move 250 175\n"},
        {Ort::Menue, Zeile("6 pad tap dpup"), "6 move 250 275\n"},
        {Ort::Menue, Zeile("7 pad axis lefty 20000"), "7 move 250 175\n"},
        {Ort::Menue, Zeile("8 pad axis lefty 30000"), ""},
        {Ort::Menue, Zeile("9 pad axis lefty -9000"), "9 move 250 275\n"},
        {Ort::Menue, Zeile("10 pad tap start"), "10 tap esc\n"},
        {Ort::Menue, Zeile("11 pad down dpright"), "11 down right\n"},
        // Play forgets the pointer: the next menu starts at its first button.
        {Ort::Spiel, Zeile("12 pad up dpright"), "12 up right\n"},
        {Ort::Menue, Zeile("13 pad tap a"), ""},
        {Ort::Menue, Zeile("14 pad tap dpup"), "14 move 250 275\n"}}},
      {"in a box A is OK and B is Cancel; the other buttons still press keys",
       {{Ort::Eingabe, Zeile("1 pad tap a"), "1 answer Map1.txt\n"},
        {Ort::Eingabe, Zeile("2 pad down b"), "2 cancel\n"},
        {Ort::Eingabe, Zeile("3 pad up b"), ""},
        {Ort::Eingabe, Zeile("4 pad down dpleft"), "4 down left\n"},
        {Ort::Meldung, Zeile("5 pad tap b"), "5 answer\n"},
        {Ort::Meldung, Zeile("6 pad tap a"), "6 answer\n"},
        {Ort::Menue, Zeile("7 pad up dpleft"), "7 up left\n"}}},
      {"an unplugged pad lets go of its keys only",
       {{Ort::Spiel, Zeile("1 pad down a"), "1 down space\n"},
        {Ort::Spiel, [] { auto E = Zeile("2 pad down a"); E.pad = 1; return E; }(), ""},
        {Ort::Spiel, Zeile("3 pad axis leftx 9000"), "3 down right\n"},
        {Ort::Spiel, [] { auto E = Weg(0); E.time = 4; return E; }(), "4 up right\n"},
        {Ort::Spiel, Zeile("5 pad axis leftx 9000"), "5 down right\n"},
        {Ort::Spiel, [] { auto E = Weg(1); E.time = 6; return E; }(), "6 up space\n"}}},
  };
  // The fourth value is the text in the input field. A answers with it as it stands, hence "answer
  // Map1.txt"; a message has none, and both A and B close it with a plain "answer".
  const platform::DialogBox Eingabe{platform::DialogBox::Kind::Input, "Case Map", "?", "Map1.txt",
                                    false, false};
  const platform::DialogBox Meldung{platform::DialogBox::Kind::Message, "Zwirk", "Hallo", "",
                                    false, false};
  for (const Fall& F : Faelle) {
    // A fresh PadInput for each case, so no held key or pointer place leaks from one into the
    // next.
    platform::PadInput Pad;
    for (const Schritt& S : F.Schritte) {
      std::string Bedeutung;
      // One pad event can mean several game events, such as the stick's "6 up left" and "6 down
      // right", so they are joined in the order they come out.
      for (const InputEvent& E : Pad.Translate(S.Ereignis, Szene(S.Wo, Eingabe, Meldung))) {
        Bedeutung += platform::FormatEvent(E) + "\n";
      }
      EXPECT_EQ(Bedeutung, S.Bedeutung) << F.Name << ": " << platform::FormatEvent(S.Ereignis);
    }
  }
}

TEST(Pad, TheLayoutSaysWhichKeyEachButtonPresses) {
  platform::PadLayout Belegung = platform::PadLayout::Defaults();
  // Three kinds of change: A gets another key, B gets none, and Back gets the key that Start
  // already has. The tap of B then leaves no line in the result, and Back and Start both give esc.
  Belegung[PadButton::A] = Key::Up;
  Belegung[PadButton::B].reset();
  Belegung[PadButton::Back] = Key::Esc;
  platform::PadInput Pad(Belegung);
  std::string Bedeutung;
  for (const char* Text : {"1 pad tap a", "2 pad tap b", "3 pad tap back", "4 pad tap start"}) {
    // The empty scene has no buttons and no box, so the buttons act as they do in play.
    for (const InputEvent& E : Pad.Translate(Zeile(Text), {})) {
      Bedeutung += platform::FormatEvent(E) + "\n";
    }
  }
  EXPECT_EQ(Bedeutung, "1 tap up\n3 tap esc\n4 tap esc\n");
}

TEST(Pad, ScriptLinesReadAndWriteBackAndTheirErrorsNameTheLine) {
  // The two axis values are the ends of the permitted range; 32768, one more, is refused in the
  // table below. The comment after the second line is dropped and does not come back in the
  // written text.
  const auto Skript = platform::ParseInputScript(
      "0 pad down dpleft\n5 pad up dpleft # comment\n7 pad tap rightshoulder\n"
      "9 pad axis leftx -32768\n9 pad axis lefty 32767\n",
      "s");
  std::string Zurueck;
  for (const auto& E : Skript.events) Zurueck += platform::FormatEvent(E) + "\n";
  EXPECT_EQ(Zurueck,
            "0 pad down dpleft\n5 pad up dpleft\n7 pad tap rightshoulder\n"
            "9 pad axis leftx -32768\n9 pad axis lefty 32767\n");

  struct Fall {
    const char* Text;
    const char* Grund;
  };
  const Fall Faelle[] = {
      {"1 pad down z\n", "run.txt:1: unknown pad button 'z' (expected a, b, x, y, back, guide"},
      {"1 pad press a\n", "run.txt:1: unknown pad event 'press' (expected down, up, tap or axis)"},
      {"1 pad axis rightx 5\n", "run.txt:1: unknown pad axis 'rightx' (expected leftx or lefty)"},
      {"1 pad axis leftx 32768\n",
       "run.txt:1: pad axis needs a whole number from -32768 to 32767, not '32768'"},
      {"1 pad axis lefty\n", "run.txt:1: pad axis needs a whole number from -32768 to 32767, not ''"},
      {"1 pad tap a b\n", "run.txt:1: unexpected 'b' at the end"},
      {"1 pad\n", "run.txt:1: unknown pad event ''"},
  };
  for (const Fall& F : Faelle) {
    try {
      platform::ParseInputScript(F.Text, "run.txt");
      // Without this, a line that the parser wrongly accepted would pass unnoticed, since no
      // exception means no check.
      ADD_FAILURE() << "accepted: " << F.Text;
    } catch (const platform::ScriptError& e) {
      // Compares just the beginning of the message, because the expected text for the unknown
      // button stops partway through the list of names.
      EXPECT_EQ(std::string(e.what()).rfind(F.Grund, 0), 0u) << e.what();
    }
  }
}

// Plays `Skript` headless on the folder's Test.txt and gives its trace; every
// event the loop applied goes to `Angewandt`, as a recording writes it.
std::string Spurlauf(const TestSpielordner& Ordner, const std::string& Skript, std::int64_t Bis,
                     std::string* Angewandt = nullptr) {
  platform::HeadlessBackend Backend(platform::ParseInputScript(Skript, "skript").events, Bis);
  Backend.SetEchoMessages(false);
  platform::Application App(Backend, platform::GameFolder(Ordner.Pfad()));
  // Two runs are compared line by line, so random choices have to fall the same way in both.
  App.Rng().SetFixedSeed(1);
  if (Angewandt != nullptr) {
    // Set before Spielen starts, so that the first events are caught too. The observer sees events
    // after the pad has been translated, and the text it collects is itself a script that can be
    // played again.
    App.SetEventObserver([&](const InputEvent& E) { *Angewandt += platform::FormatEvent(E) + "\n"; });
  }
  std::ostringstream Spur;
  Spielen(App, "Test.txt", &Spur);
  return Spur.str();
}

// Where two traces part: the first line that differs in each, or "" when they
// are the same (traces are too long to show whole).
std::string Abweichung(const std::string& A, const std::string& B) {
  std::istringstream EinA(A), EinB(B);
  std::string ZeileA, ZeileB;
  for (int Nr = 1;; ++Nr) {
    const bool MehrA = static_cast<bool>(std::getline(EinA, ZeileA));
    const bool MehrB = static_cast<bool>(std::getline(EinB, ZeileB));
    if (!MehrA && !MehrB) return "";
    if (!MehrA || !MehrB || ZeileA != ZeileB) {
      return "line " + std::to_string(Nr) + ":\n" + (MehrA ? ZeileA : "(end)") + "\n" +
             (MehrB ? ZeileB : "(end)");
    }
  }
}

TEST(Pad, AScriptsPadLinesPlayExactlyAsTheKeysTheyStandFor) {
  TestSpielordner Ordner;
  Ordner.Grundausstattung();
  // The type 4 line puts a weapon on the start point, so the keys that act on a weapon have
  // something to change in the trace.
  Ordner.Datei("Test.txt", Level({"1,100,200,40,1,40,1,,,start,", "7,0,40,4000,1,40,1,,,block,1,",
                                  "3,400,200,40,1,40,1,5,,start,", "4,100,200,40,1,20,1,,,,"}));
  struct Fall {
    const char* Name;
    const char* Tasten;
    const char* Pad;
  };
  // In the stick case, -12000 presses left, and -30000 adds nothing. 12000 at 300 swaps left for
  // right, the d-pad joins in at 400, and when the stick falls back to 7999 at 500 the d-pad still
  // holds right. So right goes up at 900, as in the key script.
  const Fall Faelle[] = {
      {"buttons",
       "100 down right\n600 tap space\n900 up right\n1000 tap 2\n1100 down ctrl\n1400 up ctrl\n"
       "1500 tap 1\n",
       "100 pad down dpright\n600 pad tap a\n900 pad up dpright\n1000 pad tap y\n"
       "1100 pad down b\n1400 pad up b\n1500 pad tap x\n"},
      {"stick and d-pad together",
       "100 down left\n300 up left\n300 down right\n900 up right\n",
       "100 pad axis leftx -12000\n200 pad axis leftx -30000\n300 pad axis leftx 12000\n"
       "400 pad down dpright\n500 pad axis leftx 7999\n900 pad up dpright\n"},
      // The tick that opens the menu pauses, then reads 1: the weapon goes away at once.
      {"keys during the pause that opens the menu",
       "100 down right\n400 up right\n500 tap esc\n600 tap 1\n650 down right\n1000 tap esc\n"
       "1500 up right\n",
       "100 pad down dpright\n400 pad up dpright\n500 pad tap start\n600 pad tap x\n"
       "650 pad down dpright\n1000 pad tap start\n1500 pad up dpright\n"},
  };
  for (const Fall& F : Faelle) {
    const std::string MitTasten = Spurlauf(Ordner, F.Tasten, 2500);
    EXPECT_EQ(Abweichung(Spurlauf(Ordner, F.Pad, 2500), MitTasten), "") << F.Name;
    // Guards the comparison above: if the keys had no effect, two idle games would be equal and
    // prove nothing. The empty script is that idle game, run to the same end time.
    EXPECT_NE(Abweichung(MitTasten, Spurlauf(Ordner, "", 2500)), "")
        << F.Name << ": the keys changed nothing";
  }
}

// Start opens the menu, the d-pad goes down to Map, A clicks it and A takes
// the box's answer: the level named there is played. The recording holds the
// keys, moves, click and answer, and replays to the same trace.
TEST(Pad, APadChoosesMapInTheMenuAndAnswersTheBox) {
  TestSpielordner Ordner;
  Ordner.Grundausstattung();
  Ordner.Datei("Test.txt", Level({"1,100,200,40,1,40,1,,,start,"}));
  // The default answer of the map box names this file, so A alone is enough to load it.
  Ordner.Datei("Map1.txt", Level({"1,100,200,40,1,40,1,,,start,", "3,400,200,40,1,40,1,5,,start,",
                                  "3,500,200,40,1,40,1,5,,start,"}));
  const std::string Skript =
      "100 pad tap start\n200 pad tap dpdown\n600 pad tap dpdown\n700 pad tap a\n"
      "900 pad tap a\n";
  std::string Aufnahme;
  const std::string Spur = Spurlauf(Ordner, Skript, 1500, &Aufnahme);
  // The second step comes during the pause that opens the menu and waits for the loop.
  EXPECT_EQ(Aufnahme,
            "100 tap esc\n200 move 250 175\n600 move 250 225\n700 click 250 225\n"
            "900 answer Map1.txt\n");
  EXPECT_NE(Spur.find("\"input Case Map|Gib den Namen der Map ein, die du spielen möchtest:|"
                      "Map1.txt\""),
            std::string::npos);
  // The last record of the trace, found by the text that a record begins with, shows the state the
  // game ended in. If there were no record at all, substr would throw and the test would fail.
  const std::string Letzte = Spur.substr(Spur.rfind("{\"t\""));
  EXPECT_NE(Letzte.find("\"MapDatei\":\"Map1.txt\""), std::string::npos) << Letzte;
  EXPECT_NE(Letzte.find("\"MenueAktiv\":false"), std::string::npos) << Letzte;
  // The recording holds no pad lines and still gives the same trace, so a replay needs neither a
  // pad nor its layout.
  EXPECT_EQ(Abweichung(Spurlauf(Ordner, Aufnahme, 1500), Spur), "");
}

// zwirk --headless reads [pad] only from a file named with --config, so that a
// script plays the same everywhere; a broken settings file only warns.
TEST(Pad, AHeadlessRunTakesThePadLayoutOnlyFromConfig) {
  TestSpielordner Ordner;
  Ordner.Grundausstattung();
  Ordner.Datei("Test.txt", Level({"1,100,200,40,1,40,1,,,start,", "7,0,40,4000,1,40,1,,,block,1,"}));
  // No level is passed on the command line below; the first line of the script names it.
  Ordner.Datei("pad.txt", "# level Test.txt\n100 pad down a\n700 pad up a\n");
  Ordner.Datei("rechts.txt", "# level Test.txt\n100 down right\n700 up right\n");
  Ordner.Datei("leer.txt", "# level Test.txt\n");
  // The first setting is valid and the second is not. The mistake costs b its setting and brings a
  // warning, while a still walks right.
  Ordner.Datei("zwirk.ini", "[pad]\na = right\nb = fire\n");
  // Writing a file beneath this path makes kaputt.ini itself a folder, which cannot be read as
  // settings.
  Ordner.Datei("kaputt.ini/drin", "");
  const auto P = Ordner.Pfad();
  // What the runs share stands first, and Mehr adds the --config part where there is one. The
  // trace goes to standard output and warnings to the error output, so a warning does not disturb
  // the comparison of traces.
  const auto Lauf = [&](const std::string& Skript, std::vector<std::string> Mehr) {
    std::vector<std::string> Argumente{"--headless", "--dir", P.string(), "--input",
                                       (P / Skript).string(), "--until", "1000", "--seed", "3",
                                       "--trace", "-"};
    Argumente.insert(Argumente.end(), Mehr.begin(), Mehr.end());
    return Ausfuehren(ZWIRK_EXE, Argumente, 30);
  };
  const Prozessergebnis Rechts = Lauf("rechts.txt", {});
  const Prozessergebnis Belegt = Lauf("pad.txt", {"--config", (P / "zwirk.ini").string()});
  const Prozessergebnis Standard = Lauf("pad.txt", {});
  const Prozessergebnis Kaputt = Lauf("pad.txt", {"--config", (P / "kaputt.ini").string()});
  const Prozessergebnis Leer = Lauf("leer.txt", {});
  for (const Prozessergebnis* E : {&Rechts, &Belegt, &Standard, &Kaputt, &Leer}) {
    // Holds for the run with the broken settings too: it warns and plays on instead of giving up.
    ASSERT_EQ(E->Status, 0) << E->Fehlerausgabe;
  }
  EXPECT_EQ(Abweichung(Belegt.Ausgabe, Rechts.Ausgabe), "") << "a walks right as zwirk.ini says";
  EXPECT_EQ(Belegt.Fehlerausgabe,
            (P / "zwirk.ini").string() + ":3: b: 'fire' is not a game key (expected space, t, up, "
                                         "right, left, esc, 1, 2, 3, 4 or ctrl); using ctrl\n");
  EXPECT_NE(Abweichung(Standard.Ausgabe, Rechts.Ausgabe), "") << "without --config a jumps";
  // Differing from the walk to the right is not enough, as a pad that was ignored would differ as
  // well. The run with no input rules that out: a does something, just not what zwirk.ini says.
  EXPECT_NE(Abweichung(Standard.Ausgabe, Leer.Ausgabe), "") << "without --config a jumps";
  EXPECT_EQ(Abweichung(Kaputt.Ausgabe, Standard.Ausgabe), "");
  EXPECT_EQ(Kaputt.Fehlerausgabe, "zwirk: " + (P / "kaputt.ini").string() +
                                      " is a folder, not a settings file; using every default\n");
}

}  // namespace
