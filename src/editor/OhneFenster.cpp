#include "editor/OhneFenster.h"

#include <algorithm>
#include <iostream>
#include <optional>

#include "editor/Oberflaeche.h"
#include "editor/Testlauf.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/Png.h"
#include "platform/Settings.h"
#include "shell/Spur.h"

namespace {

namespace fs = std::filesystem;

void Melde(const std::string& Text) { std::cerr << "message: " << Text << '\n'; }

// A headless test run's seed: fixed, so that a run plays the same each time.
constexpr std::int64_t kSaat = 1;

bool Gedrueckt(const platform::EditorEvent& E, platform::EditorKey K) {
  return E.key == K && (E.kind == platform::EditorEvent::Kind::KeyDown ||
                        E.kind == platform::EditorEvent::Kind::KeyTap);
}

bool IstF5(const platform::EditorEvent& E) { return Gedrueckt(E, platform::EditorKey::F5); }

// The keys that play and keep the run the search found: without a window,
// they wait for the search's end, so that a script plays the same each time.
bool BrauchtSuche(const platform::EditorEvent& E) {
  return Gedrueckt(E, platform::EditorKey::F6) || Gedrueckt(E, platform::EditorKey::W);
}

// The seconds of the search for a winning run: --budget, else the settings of
// --config; none without either (a script's output stays as it was).
double Suchbudget(const Optionen& O) {
  if (O.Budget) return *O.Budget;
  if (!O.Einstellungen) return 0;
  return platform::SettingsFile::Load(*O.Einstellungen, std::cerr).Values().solveBudget;
}

// How long the game plays the found run after its last input: the figure may
// still be on its way to the goal.
constexpr std::int64_t kNachlauf = 5000;

}  // namespace

int EditierenOhneFenster(const Optionen& O, const Textzeichner& Schreibe) {
  std::vector<platform::EditorEvent> Skript;
  std::optional<editor::Sitzung> S;
  std::optional<SpurZiel> Ziel;
  try {
    if (O.Eingabe) Skript = platform::LoadEditorScript(*O.Eingabe);
    std::error_code Fehler;
    editor::Umgebung U{platform::GameFolder::Locate(O.Ordner), platform::PlayerFolder(),
                       fs::read_symlink("/proc/self/exe", Fehler), Suchbudget(O)};
    S.emplace(std::move(U), O.EditDatei);
    if (O.Spur) Ziel.emplace(*O.Spur);
  } catch (const platform::Error& e) {
    std::cerr << "zwirk: " << e.what() << '\n';
    return 2;
  }

  editor::Palette P(S->Ort().Spielordner, S->Dokument().Hintergrund());
  editor::Oberflaeche F(*S, P);
  F.Meldung = Melde;
  if (const auto Frage = F.Frage()) Melde(*Frage);
  std::size_t i = 0;
  // A test run takes the script's lines up to the next F5 as the game's input.
  F.Spielen = [&](const editor::Testlauf& T) {
    if (T.Lauf) {  // the found run, with its own input and seed
      const std::int64_t Bis = (T.Lauf->events.empty() ? 0 : T.Lauf->events.back().time) + kNachlauf;
      try {
        return editor::SpieleOhneFenster(S->Ort().Spielordner, T, T.Lauf->events, Bis,
                                         T.Lauf->seed.value_or(kSaat),
                                         Ziel ? &Ziel->Strom() : nullptr);
      } catch (const platform::Error& e) {
        Melde(std::string("the found run cannot start: ") + e.what());
        return editor::Testergebnis{};
      }
    }
    const std::int64_t Ab = Skript[i].time;
    std::size_t Zurueck = i + 1;
    while (Zurueck < Skript.size() && !IstF5(Skript[Zurueck])) ++Zurueck;
    const std::int64_t Bis = (Zurueck < Skript.size() ? Skript[Zurueck].time : O.Bis) - Ab;
    const std::vector<platform::EditorEvent> Spiel(Skript.begin() + static_cast<long>(i + 1),
                                                   Skript.begin() + static_cast<long>(Zurueck));
    i = Zurueck;  // the F5 that comes back is the run's, not the editor's
    if (T.VomZeiger) {
      Melde("test run from " + std::to_string(T.StartX) + ", " + std::to_string(T.StartY));
    }
    try {
      return editor::SpieleOhneFenster(S->Ort().Spielordner, T, editor::Spieleingaben(Spiel, Ab),
                                       Bis, kSaat, Ziel ? &Ziel->Strom() : nullptr);
    } catch (const platform::Error& e) {
      Melde(std::string("the test run cannot start: ") + e.what());
      return editor::Testergebnis{};
    }
  };
  for (; i < Skript.size(); ++i) {
    if (Skript[i].time > O.Bis || F.Beendet()) break;
    if (BrauchtSuche(Skript[i])) S->AufSucheWarten();
    F.Ereignis(Skript[i]);
  }

  // What the window shows at the end: the problems, the recorded run and the
  // search for a winning run.
  S->AufLaufWarten();
  S->AufSucheWarten();
  const std::vector<editor::Problem> Probleme = S->Probleme();
  for (const editor::Problem& P : Probleme) {
    std::cout << editor::Problemzeile(S->Name(), P) << '\n';
  }
  if (Probleme.empty()) std::cout << S->Name() << ": no problems\n";
  // The game cannot load the level as it is now: the script's end says so.
  const bool Laedt = std::none_of(Probleme.begin(), Probleme.end(), [](const editor::Problem& P) {
    return P.Schwere == editor::Problem::Art::Fehler;
  });
  if (S->Lauf() == editor::Laufpruefung::Stand::Gewinnt) {
    std::cout << S->Name() << ": verified: the recorded run " << S->Laufdatei()->filename().string()
              << " reaches the goal\n";
  }
  if (S->Suche() != editor::Loesungssuche::Stand::Ohne) {
    std::cout << S->Name() << ": " << S->Sucher().Befund() << '\n';
  }
  if (S->Ungespeichert()) {
    std::cout << S->Name() << ": not saved";
    if (const auto Sicherung = S->Sicherungspfad(); Sicherung && fs::exists(*Sicherung)) {
      std::cout << "; the autosave " << Sicherung->string() << " holds the changes";
    }
    std::cout << '\n';
  }
  if (O.Bild) {
    platform::EditorScreen Bild = F.Bild();
    if (Schreibe) {
      for (const platform::ScreenText& T : Bild.texts) Schreibe(Bild.picture, T);
    }
    try {
      platform::SavePng(Bild.picture, *O.Bild);
    } catch (const platform::Error& e) {
      std::cerr << "zwirk: " << e.what() << '\n';
      return 2;
    }
  }
  return Laedt ? 0 : 1;
}
