// The level editor's window on the desktop and its test runs in the game's window.

#include "shell/EditorFenster.h"

#include <iostream>
#include <random>

#include "editor/Oberflaeche.h"
#include "editor/Testlauf.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/Settings.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlEditorWindow.h"
#include "shell/Headless.h"
#include "shell/Testspiel.h"

namespace {

namespace fs = std::filesystem;

// How often the window looks at the recorded run's check while nothing happens.
constexpr int kWarten = 250;

// A test run in the game's window, with its sounds; F5 (or closing the window)
// comes back. The run the search found is replayed (F6 comes back too).
editor::Testergebnis Testen(const Optionen& O, const platform::GameFolder& Ordner,
                            const editor::Testlauf& T) {
  // Stays alive until the function returns, since the run below is started with its path.
  const editor::Testdatei Datei(T.Name, T.Bytes);
  platform::SettingsFile Einstellungen;
  if (auto Pfad = platform::SettingsPath(O.Einstellungen)) {
    Einstellungen = platform::SettingsFile::Load(*Pfad, std::cerr);
  }
  platform::SdlOptions Optionen;
  Optionen.gameFolder = Ordner.Root();
  // A soundfont given in the options goes before the one in the settings file.
  Optionen.soundfont = O.Soundfont ? O.Soundfont : Einstellungen.Values().soundfont;
  Optionen.leaveKeys = {platform::EditorKey::F5};
  // With a recorded run, its events are the input and F6 joins F5 as a key that leaves.
  if (T.Lauf) {
    Optionen.replaying = true;
    Optionen.replay = T.Lauf->events;
    Optionen.leaveKeys.push_back(platform::EditorKey::F6);
  }
  platform::SdlBackend Backend(Optionen);
  platform::Application App(Backend, Ordner);
  App.SetPadLayout(Einstellungen.Values().pad);
  // A replay that carries a seed uses it again, so its random draws repeat. Otherwise the mask
  // keeps a fresh seed within 0 to 2147483647.
  const std::int64_t Saat =
      T.Lauf && T.Lauf->seed ? *T.Lauf->seed : std::random_device{}() & 0x7FFFFFFF;
  App.Rng().SetFixedSeed(Saat);
  std::vector<platform::InputEvent> Ereignisse;
  // Closing the window ends the test but is no part of the play, so it stays out of the recording.
  // The lambda holds Ereignisse by reference, so the list must outlive the run.
  App.SetEventObserver([&](const platform::InputEvent& E) {
    if (E.kind != platform::InputEvent::Kind::Close) Ereignisse.push_back(E);
  });
  editor::Testergebnis Ergebnis;
  Ergebnis.Gewonnen = SpieleTestlauf(App, Datei.Pfad().string(), nullptr);
  // Only a run that neither replays nor has VomZeiger set yields a recording; otherwise Aufnahme
  // keeps its default.
  if (!T.VomZeiger && !T.Lauf) Ergebnis.Aufnahme = editor::Aufnahmetext(T.Name, Saat, Ereignisse);
  return Ergebnis;
}

// The seconds of the search for a winning run: --budget, else the settings.
double Suchbudget(const Optionen& O) {
  if (O.Budget) return *O.Budget;
  const auto Pfad = platform::SettingsPath(O.Einstellungen);
  // Without a settings path, the default built into Settings applies.
  if (!Pfad) return platform::Settings{}.solveBudget;
  return platform::SettingsFile::Load(*Pfad, std::cerr).Values().solveBudget;
}

}  // namespace

std::optional<std::string> Editorfenster(const Optionen& O, const std::string& Datei) {
  std::error_code Fehler;
  // On Linux this link names the running executable. With the error_code overload a failure gives
  // an empty path instead of an exception.
  editor::Umgebung U{platform::GameFolder::Locate(O.Ordner), platform::PlayerFolder(),
                     fs::read_symlink("/proc/self/exe", Fehler), Suchbudget(O)};
  editor::Sitzung S(std::move(U), Datei);
  platform::SdlEditorWindow Fenster(editor::Masse::kBreite, editor::Masse::kHoehe);
  editor::Palette P(S.Ort().Spielordner, S.Dokument().Hintergrund());
  editor::Oberflaeche F(S, P);
  F.Meldung = [](const std::string& Text) { std::cerr << "editor: " << Text << '\n'; };
  // The callback captures the window, the session and the options by reference, so it is valid
  // only while this function runs.
  F.Spielen = [&](const editor::Testlauf& T) {
    Fenster.SetVisible(false);
    editor::Testergebnis Ergebnis;
    // Catching platform::Error here lets a test that cannot start end like a finished one: the
    // editor window comes back and the default result is returned.
    try {
      Ergebnis = Testen(O, S.Ort().Spielordner, T);
    } catch (const platform::Error& e) {
      std::cerr << "zwirk: the test run cannot start: " << e.what() << '\n';
    }
    Fenster.SetVisible(true);
    return Ergebnis;
  };
  // Built anew for each Present, so the asterisk follows the unsaved state.
  const auto Titel = [&] {
    return "Finde den Zwirk - editor - " + S.Name() + (S.Ungespeichert() ? " *" : "");
  };
  // The loop presents only after Wait returns, so the first picture has to be shown here.
  Fenster.Present(Titel(), F.Bild());
  while (!F.Beendet()) {
    // A yes/no question takes keys (Y, N, Esc), not typing.
    const auto Ereignisse = Fenster.Wait(kWarten, F.Tippt(), F.Getippt());
    // All waiting events are handled before a single redraw, so a burst of input costs one
    // picture.
    for (const platform::EditorEvent& E : Ereignisse) F.Ereignis(E);
    Fenster.Present(Titel(), F.Bild());
  }
  if (F.ZumSpiel()) return S.Pfad().string();
  return std::nullopt;
}

int EditierenImFenster(const Optionen& O) {
  if (!platform::DisplayAvailable()) {
    std::cerr << "zwirk: there is no display to open the editor's window on (DISPLAY is not "
                 "set).\nEdit without a window: zwirk --headless --edit FILE --input SCRIPT\n";
    return 2;
  }
  try {
    const auto Spiel = Editorfenster(O, O.EditDatei);
    if (!Spiel) return 0;
    // A copy, because O is const: the mode and level change, and the other options carry over into
    // the game.
    Optionen Weiter = O;
    Weiter.Modus = Optionen::Art::Fenster;
    Weiter.Level = *Spiel;
    return FensterSpielen(Weiter);
  } catch (const platform::Error& e) {
    std::cerr << "zwirk: " << e.what() << '\n';
    return 2;
  }
}
