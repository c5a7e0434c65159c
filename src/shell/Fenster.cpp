// zwirk: the game in its window on the desktop.

#include <fstream>
#include <iostream>
#include <optional>
#include <random>

#include "kampagne/Kampagnenfenster.h"
#include "platform/InputScript.h"
#include "platform/RecordingWriter.h"
#include "platform/Settings.h"
#include "platform/sdl/SdlBackend.h"
#include "shell/EditorFenster.h"
#include "shell/Headless.h"
#include "shell/Programm.h"
#include "shell/Spur.h"
#include "shell/uMain.h"

namespace {

// One game in its window; `Editieren` names the level being played when the
// player left with F2 for the editor.
int Spielrunde(const Optionen& O, std::optional<std::string>& Editieren) {
  std::optional<platform::GameFolder> Ordner;
  platform::InputScript Wiedergabe;
  try {
    Ordner = platform::GameFolder::Locate(O.Ordner);
    // A shipped level's run is found by its name alone: zwirk --replay Map1.run.
    if (O.Wiedergabe) Wiedergabe = platform::LoadInputScript(Ordner->Named(*O.Wiedergabe));
  } catch (const platform::Error& e) {
    std::cerr << "zwirk: " << e.what() << '\n';
    return 2;
  }
  // The player's settings. A bad line costs a warning; a missing file, every default.
  platform::SettingsFile Spielereinstellungen;
  if (auto Pfad = platform::SettingsPath(O.Einstellungen)) {
    Spielereinstellungen = platform::SettingsFile::Load(*Pfad, std::cerr);
  }
  const platform::Settings& Werte = Spielereinstellungen.Values();
  platform::SdlOptions Einstellungen;
  Einstellungen.gameFolder = Ordner->Root();
  Einstellungen.soundfont = O.Soundfont ? O.Soundfont : Werte.soundfont;
  Einstellungen.replaying = O.Wiedergabe.has_value();
  Einstellungen.replay = std::move(Wiedergabe.events);
  Einstellungen.scale = Werte.scale == platform::Settings::Scale::Sharp
                            ? platform::sdl::ScaleMode::Sharp
                            : platform::sdl::ScaleMode::Integer;
  Einstellungen.fullscreen = Werte.fullscreen;
  if (Werte.window) Einstellungen.windowSize = std::make_pair(Werte.window->width, Werte.window->height);
  Einstellungen.pauseOnFocusLoss = Werte.pauseOnFocusLoss;
  Einstellungen.keys = Werte.keys;
  Einstellungen.musicVolume = Werte.musicVolume;
  Einstellungen.effectsVolume = Werte.effectsVolume;
  if (const auto& Datei = Spielereinstellungen.Path()) {
    Einstellungen.padMappings = Datei->parent_path() / "gamecontrollerdb.txt";
  }
  // F2 switches to the editor, unless a run is recorded or replayed.
  if (!O.Wiedergabe && !O.Aufnahme) Einstellungen.leaveKeys = {platform::EditorKey::F2};
  // What the player changes in the window (fullscreen, its size), the settings
  // file remembers; it is written only when something in it changes.
  std::optional<platform::SdlBackend> Backend;
  const auto Merken = [&](std::optional<bool> Vollbild) {
    if (Vollbild) Spielereinstellungen.SetFullscreen(*Vollbild);
    if (const auto Groesse = Backend ? Backend->ResizedByPlayer() : std::nullopt) {
      Spielereinstellungen.SetWindow(platform::WindowSize{Groesse->first, Groesse->second});
    }
    Spielereinstellungen.Save(std::cerr);
  };
  Einstellungen.fullscreenChanged = [&](bool Vollbild) { Merken(Vollbild); };
  try {
    Backend.emplace(Einstellungen);
  } catch (const platform::Error& e) {
    std::cerr << "zwirk: " << e.what() << '\n';
    return 2;
  }
  platform::Application App(*Backend, *Ordner);
  // A replay's pad lines, like a headless run's, read the default layout unless
  // --config names a file.
  if (!O.Wiedergabe || O.Einstellungen) App.SetPadLayout(Werte.pad);
  std::optional<std::int64_t> Saat = O.Saat ? O.Saat : Wiedergabe.seed;
  const std::string Level = O.Level.value_or(Wiedergabe.level.value_or(""));

  // A recording names its level and seed, so that a replay draws the same
  // sounds, and then every input event with its virtual time.
  std::ofstream Aufnahme;
  std::optional<platform::RecordingWriter> Schreiber;
  if (O.Aufnahme) {
    Aufnahme.open(*O.Aufnahme);
    if (!Aufnahme) {
      std::cerr << "zwirk: cannot write the recording " << O.Aufnahme->string() << '\n';
      return 2;
    }
    if (!Saat) Saat = std::random_device{}() & 0x7FFFFFFF;
    Aufnahme << "# level " << (Level.empty() ? "Map101.txt" : Level) << "\n# seed "
             << *Saat << '\n';
    Schreiber.emplace(Aufnahme);
  }
  // The campaign keeps the input too, for the best runs: those replay with
  // the sounds drawn as they were.
  std::optional<kampagne::Kampagnenfenster> Kampagnenfenster;
  if (!O.Wiedergabe && !Saat) Saat = std::random_device{}() & 0x7FFFFFFF;
  App.SetEventObserver([&](const platform::InputEvent& Ereignis) {
    if (Schreiber) Schreiber->Add(Ereignis, App.Clock().Queue().NextTime());
    if (Kampagnenfenster) Kampagnenfenster->Ereignis(Ereignis);
  });
  App.Rng().SetFixedSeed(Saat);
  // The window can write the trace too, so a recorded run can be compared with
  // its headless replay.
  std::optional<SpurZiel> Ziel;
  try {
    if (O.Spur) Ziel.emplace(*O.Spur);
  } catch (const platform::Error& e) {
    std::cerr << "zwirk: " << e.what() << '\n';
    return 2;
  }
  // The campaign: the levels to choose and the player's progress. A replay
  // shows what was played then and counts for nothing.
  std::optional<kampagne::Kampagnenlauf> Kampagne;
  if (!O.Wiedergabe) {
    const auto& Spieler = Ordner->Player();
    Kampagne.emplace(*Ordner, kampagne::LiesLevelliste(*Ordner, Spieler, std::cerr),
                     Spieler ? kampagne::Fortschritt::Laden(*Spieler / "progress.ini", std::cerr)
                             : kampagne::Fortschritt(),
                     std::cerr);
  }
  std::string Gespielt;
  Spielen(
      App, Level, Ziel ? &Ziel->Strom() : nullptr,
      [&](TForm1&) {
        Gespielt = MapDatei.empty() ? "Map101.txt" : MapDatei;
        Kampagnenfenster.reset();
      },
      [&](TForm1& Form) {
        if (!Kampagne) return;
        Kampagnenfenster.emplace(Form, *Kampagne,
                                 kampagne::Kampagnenfenster::Anzeige{Werte.timer, Werte.ghost});
        Kampagnenfenster->Aufnahme(Level.empty() ? "Map101.txt" : Level, *Saat);
      });
  if (Schreiber) Schreiber->Finish();
  Merken(std::nullopt);
  if (Backend->LeftBy() == platform::EditorKey::F2) Editieren = Gespielt;
  return 0;
}

}  // namespace

int FensterSpielen(const Optionen& O) {
  if (!platform::DisplayAvailable()) {
    std::cerr << "zwirk: there is no display to open the window on (DISPLAY is not set).\n"
                 "Play on a desktop, or run the game without a window:\n"
                 "  zwirk --headless --trace - --until 5000\n";
    return 2;
  }
  // F2 goes from the game to the editor on the level being played, and from
  // the editor back to the game on it.
  Optionen Runde = O;
  for (;;) {
    std::optional<std::string> Editieren;
    const int Status = Spielrunde(Runde, Editieren);
    if (Status != 0 || !Editieren) return Status;
    try {
      const auto Spiel = Editorfenster(O, *Editieren);
      if (!Spiel) return 0;
      Runde.Level = *Spiel;
    } catch (const platform::Error& e) {
      std::cerr << "zwirk: " << e.what() << '\n';
      return 2;
    }
  }
}
