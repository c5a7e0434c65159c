// The player's settings file: what the game reads from it and says about it,
// and how a change is written back.

#include <gtest/gtest.h>
#include <SDL_keyboard.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/Settings.h"
#include "support/Prozess.h"
#include "support/Testspiel.h"
#include "support/Umgebung.h"

namespace {

namespace fs = std::filesystem;
using platform::Key;
using platform::PadButton;
using platform::Settings;

// Checks the settings code at three levels. Text is parsed in memory and compared with expected
// values and the exact warnings; a SettingsFile is loaded, changed and saved in a temporary
// folder; and the game itself is started with a broken and a missing file. Values are compared
// through Beschreibung, files byte for byte through Lies and Schreibe. Warnings go to a stream
// that each caller passes in, so a test can demand an exact text or none at all.
std::string Lies(const fs::path& Datei) {
  std::ifstream In(Datei, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

// Replaces the whole file. Binary mode here and in Lies keeps "\r\n" as it is, which the checks on
// line ends rely on. The temporary stream is closed at the end of the statement, so the text is on
// disk before the next call reads it.
void Schreibe(const fs::path& Datei, const std::string& Text) {
  std::ofstream(Datei, std::ios::binary) << Text;
}

// Every value, readable, so that a difference shows what differs.
std::string Beschreibung(const Settings& S) {
  std::string T = "fullscreen=" + std::to_string(S.fullscreen) +
                  " scale=" + (S.scale == Settings::Scale::Integer ? "integer" : "sharp") +
                  " window=" +
                  (S.window ? std::to_string(S.window->width) + "x" + std::to_string(S.window->height)
                            : "none") +
                  " music=" + std::to_string(S.musicVolume) +
                  " effects=" + std::to_string(S.effectsVolume) +
                  " soundfont=" + (S.soundfont ? S.soundfont->string() : "none") +
                  " pause=" + std::to_string(S.pauseOnFocusLoss) +
                  " solve=" + std::to_string(S.solveBudget) + "\nkeys:";
  // Lists every game key, also one without a physical key, which then shows as "t=" with nothing
  // after it. The codes keep their order, as in "space=W|Keypad 8|", so two bindings in a
  // different order count as different.
  for (int i = 0; i < platform::kKeyCount; ++i) {
    T += " " + std::string(platform::KeyName(static_cast<Key>(i))) + "=";
    for (int Code : S.keys.scancodes[i]) {
      T += std::string(SDL_GetScancodeName(static_cast<SDL_Scancode>(Code))) + "|";
    }
  }
  T += "\npad:";
  for (int i = 0; i < platform::kPadButtonCount; ++i) {
    // Only bound buttons are listed; a button that was reset shows by its absence.
    const auto Taste = S.pad.keys[i];
    if (Taste) {
      T += " " + std::string(platform::PadButtonName(static_cast<PadButton>(i))) + "=" +
           std::string(platform::KeyName(*Taste));
    }
  }
  return T;
}

// The bindings hold scancodes as plain int, so the SDL names used in the tables are converted
// here.
std::vector<int> Codes(std::initializer_list<SDL_Scancode> Liste) {
  std::vector<int> V;
  for (SDL_Scancode C : Liste) V.push_back(static_cast<int>(C));
  return V;
}

TEST(Settings, EachFileGivesTheValuesTheGameUsesAndOneWarningPerBadLine) {
  struct Fall {
    const char* Name;
    const char* Text;
    std::function<void(Settings&)> Erwartet;  // changes the defaults into what the file gives
    // The complete text, compared exactly; an empty string therefore demands that nothing is said.
    const char* Warnungen;
  };
  // A bad line gives the default, not part of what it says: "space = W, Spce" leaves Space bound
  // and drops W as well. This holds even after a good line, so solve_budget = 5 followed by "soon"
  // ends at 30. Line numbers in the warnings start at 1 and count comments and blank lines. In the
  // unknown section [extras] the key line gets no warning of its own, but "hello", which is no key
  // line at all, does.
  const Fall Faelle[] = {
      {"empty", "", [](Settings&) {}, ""},
      {"comments and blank lines",
       "# my settings\n; written by hand\n\n   # indented\n[video]\n# fullscreen = true\n",
       [](Settings&) {}, ""},
      {"every key",
       "[video]\nfullscreen = true\nscale = sharp\nwindow = 1068 x 1230\n"
       "[audio]\nmusic_volume = 0\neffects_volume = 55\nsoundfont = fonts/mine.sf2\n"
       "[game]\npause_on_focus_loss = false\n"
       "[keys]\nspace = W, keypad 8\nt =\nctrl = Right Alt\n"
       "[pad]\na = up\nx =\nguide = esc\n",
       [](Settings& S) {
         S.fullscreen = true;
         S.scale = Settings::Scale::Sharp;
         S.window = platform::WindowSize{1068, 1230};
         S.musicVolume = 0;
         S.effectsVolume = 55;
         // A relative path is taken from the settings folder, here /cfg; the absolute /gm.sf2 in
         // the next case stays as it is.
         S.soundfont = fs::path("/cfg/fonts/mine.sf2");
         S.pauseOnFocusLoss = false;
         // Key names are found whatever their case: the file says "keypad 8". The list replaces
         // the default binding instead of adding to it.
         S.keys.scancodes[static_cast<int>(Key::Space)] = Codes({SDL_SCANCODE_W, SDL_SCANCODE_KP_8});
         // "t =" with nothing after it is valid: it takes away every physical key and gives no
         // warning.
         S.keys.scancodes[static_cast<int>(Key::T)] = {};
         S.keys.scancodes[static_cast<int>(Key::Ctrl)] = Codes({SDL_SCANCODE_RALT});
         S.pad[PadButton::A] = Key::Up;
         S.pad[PadButton::X].reset();
         S.pad[PadButton::Guide] = Key::Esc;
       },
       ""},
      {"other spellings", "\xEF\xBB\xBF[video]\r\nwindow=800X600\r\n[audio]\r\nsoundfont = /gm.sf2\r\n",
       [](Settings& S) {
         // This text starts with a UTF-8 byte order mark, ends its lines with "\r\n", has no
         // spaces around one "=" and writes the size with a capital X. None of that may cost a
         // value or a warning.
         S.window = platform::WindowSize{800, 600};
         S.soundfont = fs::path("/gm.sf2");
       },
       ""},
      {"bad values",
       "[video]\nfullscreen = maybe\nscale = huge\nwindow = 0 x 600\n"
       "[audio]\nmusic_volume = 150\neffects_volume = loud\n"
       "[game]\npause_on_focus_loss = 1\n"
       "[keys]\nspace = W, Spce\n"
       "[pad]\na = jump\n",
       [](Settings&) {},
       "zwirk.ini:2: fullscreen: 'maybe' is not true or false; using false\n"
       "zwirk.ini:3: scale: 'huge' is not integer or sharp; using integer\n"
       "zwirk.ini:4: window: '0 x 600' is not a window size W x H (such as 1068 x 1230); using none\n"
       "zwirk.ini:6: music_volume: '150' is not a whole number from 0 to 100; using 100\n"
       "zwirk.ini:7: effects_volume: 'loud' is not a whole number from 0 to 100; using 100\n"
       "zwirk.ini:9: pause_on_focus_loss: '1' is not true or false; using true\n"
       "zwirk.ini:11: space: 'Spce' is not a key name (SDL's scancode names, such as W, Space, "
       "Left Ctrl, Keypad 8); using Space\n"
       "zwirk.ini:13: a: 'jump' is not a game key (expected space, t, up, right, left, esc, 1, 2, "
       "3, 4 or ctrl); using space\n"},
      {"the editor's search off", "[editor]\nsolve_budget = 0\n",
       [](Settings& S) { S.solveBudget = 0; }, ""},
      {"the editor's search, badly",
       "[editor]\nsolve_budget = 5\nsolve_budget = soon\nsolve_budget = 86401\nsearch = 3\n",
       [](Settings&) {},
       "zwirk.ini:3: solve_budget: 'soon' is not a whole number of seconds from 0 to 86400; "
       "using 30\n"
       "zwirk.ini:4: solve_budget: '86401' is not a whole number of seconds from 0 to 86400; "
       "using 30\n"
       "zwirk.ini:5: unknown key 'search' in [editor] (expected solve_budget); ignored\n"},
      {"unknown keys, sections and lines",
       "volume = 3\n[video]\nfulscreen = true\n[extras]\nanything = 1\nhello\n[video\n"
       "[keys]\njump = W\n[pad]\nz = space\ndpright = left\n",
       [](Settings& S) { S.pad[PadButton::DpRight] = Key::Left; },
       "zwirk.ini:1: 'volume = 3' stands before any [section]; ignored\n"
       "zwirk.ini:3: unknown key 'fulscreen' in [video] (expected fullscreen, scale or window); "
       "ignored\n"
       "zwirk.ini:4: unknown section [extras] (expected video, audio, game, keys, pad or editor); "
       "its lines "
       "are ignored\n"
       "zwirk.ini:6: 'hello' is not a [section], a key = value line or a comment; ignored\n"
       "zwirk.ini:7: '[video' is not a [section], a key = value line or a comment; ignored\n"
       "zwirk.ini:9: unknown key 'jump' in [keys] (expected a game key: space, t, up, right, left, "
       "esc, 1, 2, 3, 4 or ctrl); ignored\n"
       "zwirk.ini:11: unknown key 'z' in [pad] (expected a pad button: a, b, x, y, back, guide, "
       "start, leftstick, rightstick, leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright, "
       "misc1, paddle1, paddle2, paddle3, paddle4 or touchpad); ignored\n"},
  };
  for (const Fall& F : Faelle) {
    std::ostringstream Warnungen;
    // Nothing is read from disk here: the text is parsed directly, "zwirk.ini" only names the file
    // in the warnings, and "/cfg" is the folder for relative paths.
    const Settings Gelesen = platform::ReadSettings(platform::IniFile::Parse(F.Text), "zwirk.ini",
                                                    "/cfg", Warnungen);
    // Starts from the defaults, so a row states only what its file changes, and whatever the file
    // leaves out is checked against its default too.
    Settings Erwartet;
    F.Erwartet(Erwartet);
    EXPECT_EQ(Beschreibung(Gelesen), Beschreibung(Erwartet)) << F.Name;
    EXPECT_EQ(Warnungen.str(), F.Warnungen) << F.Name;
  }
}

// Looks bindings up the other way round, from physical key to game keys. "space = W" takes the
// space bar away from Key::Space, and "up = Space, Up" gives it to Key::Up, so the bar now yields
// Up alone. Ctrl has no line and keeps its default right Ctrl key, and an unbound key such as Q
// yields an empty list.
TEST(Settings, APhysicalKeyPressesEveryGameKeyBoundToIt) {
  std::ostringstream Warnungen;
  const Settings S = platform::ReadSettings(
      platform::IniFile::Parse("[keys]\nspace = W\nup = Space, Up\n"), "zwirk.ini", "/", Warnungen);
  using Keys = std::vector<Key>;
  EXPECT_EQ(S.keys.KeysOf(SDL_SCANCODE_W), Keys{Key::Space});
  EXPECT_EQ(S.keys.KeysOf(SDL_SCANCODE_SPACE), Keys{Key::Up});
  EXPECT_EQ(S.keys.KeysOf(SDL_SCANCODE_RCTRL), Keys{Key::Ctrl});
  EXPECT_EQ(S.keys.KeysOf(SDL_SCANCODE_Q), Keys{});
  const platform::KeyBindings Standard = platform::KeyBindings::Defaults();
  EXPECT_EQ(Standard.KeysOf(SDL_SCANCODE_1), Keys{Key::D1});
  EXPECT_EQ(Standard.KeysOf(SDL_SCANCODE_ESCAPE), Keys{Key::Esc});
  EXPECT_EQ(Standard.KeysOf(SDL_SCANCODE_SPACE), Keys{Key::Space});
}

TEST(Settings, AChangeIsWrittenIntoTheFileAsItIsNowKeepingEveryOtherLine) {
  TestSpielordner Ordner;
  const fs::path Datei = Ordner.Pfad() / "zwirk.ini";
  // The last line has no line end on purpose, and mystery and [later] are names the reader does
  // not know. All of it has to survive the save.
  Schreibe(Datei,
           "# Finde den Zwirk\r\n[video]\r\n; the size I like\r\nwindow=800x600\r\nmystery = 42\r\n"
           "\r\n[later]\r\nkept = yes");
  std::ostringstream Warnungen;
  platform::SettingsFile Einstellungen = platform::SettingsFile::Load(Datei, Warnungen);
  EXPECT_NE(Warnungen.str().find("zwirk.ini:5: unknown key 'mystery' in [video]"), std::string::npos)
      << Warnungen.str();
  ASSERT_EQ(Einstellungen.Values().window, (platform::WindowSize{800, 600}));

  // The player edits the file while the game runs; the game then saves.
  Schreibe(Datei, Lies(Datei) + "\r\n[pad]\r\na = up\r\n");
  // The setters change the values in memory; the file changes only with Save, which works on its
  // present text and so keeps the [pad] lines added since Load.
  Einstellungen.SetWindow({1068, 1230});
  Einstellungen.SetFullscreen(true);
  // Drops the warnings from Load, so that the check at the end of the test covers the two saves
  // alone.
  Warnungen.str("");
  EXPECT_TRUE(Einstellungen.Save(Warnungen));
  // The window line is replaced where it stands. The new fullscreen line goes to the end of
  // [video], before the blank line that separates the sections, and takes over the file's "\r\n".
  EXPECT_EQ(Lies(Datei),
            "# Finde den Zwirk\r\n[video]\r\n; the size I like\r\nwindow=1068 x 1230\r\n"
            "mystery = 42\r\nfullscreen = true\r\n\r\n[later]\r\nkept = yes\r\n[pad]\r\na = up\r\n");
  EXPECT_EQ(Einstellungen.Values().window, (platform::WindowSize{1068, 1230}));
  EXPECT_TRUE(Einstellungen.Values().fullscreen);

  // Nothing changed, nothing written: the file stays as the player left it.
  Schreibe(Datei, "[video]\nwindow = 1068 x 1230\n");
  // The same size as before, so there is nothing to save. The file no longer has a fullscreen line
  // although the value in memory is true; a save that wrote anyway could put it back.
  Einstellungen.SetWindow({1068, 1230});
  EXPECT_TRUE(Einstellungen.Save(Warnungen));
  EXPECT_EQ(Lies(Datei), "[video]\nwindow = 1068 x 1230\n");
  EXPECT_EQ(Warnungen.str(), "");
}

TEST(Settings, AMissingFolderIsMadeAndAFolderThatCannotBeNeverStopsTheGame) {
  TestSpielordner Ordner;
  std::ostringstream Warnungen;

  // No folder and no file: every default, and the first change makes both.
  const fs::path Neu = Ordner.Pfad() / "config/zwirk/zwirk.ini";
  // A missing file is the normal case on a first start, so it gives the defaults without a
  // warning.
  platform::SettingsFile Einstellungen = platform::SettingsFile::Load(Neu, Warnungen);
  EXPECT_EQ(Beschreibung(Einstellungen.Values()), Beschreibung(Settings{}));
  Einstellungen.SetWindow({534, 615});
  EXPECT_TRUE(Einstellungen.Save(Warnungen));
  // Only the changed value is written, not the defaults, and a new file gets plain "\n" line ends.
  EXPECT_EQ(Lies(Neu), "[video]\nwindow = 534 x 615\n");
  EXPECT_EQ(Warnungen.str(), "");

  // A file where the folder should be: nothing can be written there.
  Schreibe(Ordner.Pfad() / "datei", "x");
  // The parent "datei" is a regular file, so the folder cannot be made. Load treats this like a
  // missing file and says nothing; only Save reports it, by returning false and writing a warning.
  const fs::path Unmoeglich = Ordner.Pfad() / "datei/zwirk.ini";
  platform::SettingsFile Kein = platform::SettingsFile::Load(Unmoeglich, Warnungen);
  EXPECT_EQ(Warnungen.str(), "");
  Kein.SetFullscreen(true);
  EXPECT_FALSE(Kein.Save(Warnungen));
  EXPECT_TRUE(Kein.Values().fullscreen) << "the game goes on with the player's choice";
  EXPECT_NE(Warnungen.str().find("zwirk: the settings are not saved: cannot write " +
                                 Unmoeglich.string()),
            std::string::npos)
      << Warnungen.str();

  // A settings "file" that cannot be read is never written over.
  std::ostringstream Lesen;
  const fs::path Ordnerdatei = Ordner.Pfad() / "ordner/zwirk.ini";
  // Makes zwirk.ini itself a folder. The entry inside keeps it from being empty and shows after
  // the failed Save that the folder is still intact.
  fs::create_directories(Ordnerdatei / "drin");
  platform::SettingsFile Unlesbar = platform::SettingsFile::Load(Ordnerdatei, Lesen);
  // Unlike a missing file, a folder in the file's place is reported when loading, and the defaults
  // are used.
  EXPECT_EQ(Lesen.str(), "zwirk: " + Ordnerdatei.string() +
                             " is a folder, not a settings file; using every default\n");
  Unlesbar.SetFullscreen(true);
  EXPECT_FALSE(Unlesbar.Save(Lesen));
  EXPECT_TRUE(fs::is_directory(Ordnerdatei / "drin"));

  // No home at all: nowhere to look, nothing to save.
  Umgebung U;
  U.Setze("XDG_CONFIG_HOME", nullptr);
  U.Setze("HOME", nullptr);
  // Without either variable there is no path to derive and the result is empty. A path given by
  // the caller is returned unchanged, even a relative one, and needs neither variable.
  EXPECT_EQ(platform::SettingsPath(std::nullopt), std::nullopt);
  EXPECT_EQ(platform::SettingsPath(fs::path("eigen.ini")), fs::path("eigen.ini"));
}

// The window reads zwirk.ini from the settings folder: a bad line costs a
// warning, a settings folder that does not exist nothing.
TEST(Settings, TheWindowStartsWithABrokenOrMissingSettingsFile) {
  TestSpielordner Ordner;
  Ordner.Grundausstattung();
  Ordner.Datei("Test.txt", Level({"1,100,200,40,1,40,1,,,start,"}));
  // The script closes the window at 300, so the started game ends by itself and its exit status
  // can be checked.
  Ordner.Datei("ende.txt", "# level Test.txt\n300 close\n");
  Ordner.Datei("config/zwirk/zwirk.ini", "[video]\nfullscreen = maybe\n");
  const auto P = Ordner.Pfad();
  // Runs the game once with the folder that holds the bad file and once with one that does not
  // exist.
  for (const fs::path& Einstellungsordner : {P / "config", P / "nirgends"}) {
    Umgebung U;
    U.Setze("XDG_CONFIG_HOME", Einstellungsordner.c_str());
    const Prozessergebnis Fenster =
        Ausfuehren(ZWIRK_EXE, {"--dir", P.string(), "--replay", (P / "ende.txt").string()}, 30);
    EXPECT_EQ(Fenster.Status, 0) << Fenster.Fehlerausgabe;
    const std::string Warnung = (P / "config/zwirk/zwirk.ini").string() +
                                ":2: fullscreen: 'maybe' is not true or false; using false\n";
    // One check for both runs: the warning must appear with the config folder and must be absent
    // with the other, so the two sides are compared as true or false.
    EXPECT_EQ(Fenster.Fehlerausgabe.find(Warnung) != std::string::npos,
              Einstellungsordner == P / "config")
        << Fenster.Fehlerausgabe;
  }
  EXPECT_FALSE(fs::exists(P / "nirgends/zwirk")) << "reading makes no folder";
}

}  // namespace
