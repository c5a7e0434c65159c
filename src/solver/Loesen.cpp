/*
 * Searches for a winning run of a level and writes it as a script of input events. LevelLoesen
 * checks the level, builds the start state, lets Suche look for a win within the time budget and
 * turns the moves found into timed inputs. The search's word is not enough: ImSpielGewonnen plays
 * those inputs in the whole game, and only a win there is written out. Search, replay and the
 * script's header share the seed kSaat, since another random stream could make the same inputs end
 * differently.
 */
#include "solver/Loesen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>

#include "editor/Ablage.h"
#include "editor/Dokument.h"
#include "editor/Uebersicht.h"
#include "platform/Application.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Png.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/Levelbild.h"
#include "shell/Pruefen.h"
#include "shell/Testspiel.h"
#include "solver/Suche.h"
#include "solver/Suchwelt.h"

namespace loeser {

// Plays the events in a fresh application without a window, up to the time Bis, and reports
// whether the game itself counted a win. The seed must be set before play starts and be the one
// the search used.
bool ImSpielGewonnen(const platform::GameFolder& Ordner, const std::string& Level,
                     std::int64_t Saat, const std::vector<platform::InputEvent>& Ereignisse,
                     std::int64_t Bis) {
  platform::HeadlessBackend Backend(Ereignisse, Bis);
  Backend.SetEchoMessages(false);
  platform::Application App(Backend, Ordner);
  App.Rng().SetFixedSeed(Saat);
  return SpieleTestlauf(App, Level, nullptr);
}

namespace {

// "12.3 s  45678 states, 3712 a second  furthest 4210, 120  goal 1830 px away"
std::string Statuszeile(const Fortschritt& F) {
  char Zeile[200];
  // Before any time has passed the rate is given as 0 instead of dividing by zero; 5000 states in
  // 2.5 s give 2000.
  const double ProSekunde = F.Sekunden > 0 ? static_cast<double>(F.Zustaende) / F.Sekunden : 0;
  std::snprintf(Zeile, sizeof Zeile,
                "%.1f s  %lld states, %.0f a second  furthest %d, %d  goal %lld px away", F.Sekunden,
                static_cast<long long>(F.Zustaende), ProSekunde, F.WeitesterX, F.WeitesterY,
                static_cast<long long>(F.Entfernung));
  return Zeile;
}

// The level's overview with the cells the search reached shaded, and a red
// ring where it came closest to the goal.
void SchreibeKarte(const platform::GameFolder& Ordner, const std::string& Datei,
                   const Suchergebnis& E, const std::filesystem::path& Ziel,
                   const editor::Beschriftung& Schreibe) {
  const std::optional<std::string> Bytes = editor::LiesLeveldatei(Ordner.Find(Datei));
  if (!Bytes) throw platform::FileError(Datei + ": no such level file");
  Levelbild Bild = ZeichneLevelbild(Ordner, Datei, *Bytes);
  const Erkundet& K = E.Karte;
  for (int y = 0; y < Bild.Bild.Height(); ++y) {
    // World y grows upwards, picture y downwards. ObenY - y is the world height of this picture
    // row, and its distance below the map's top gives the cell row. If kZelle were 10, with the
    // map's top at 600 and the picture's at 500, row 25 would show height 475 and fall in cell row
    // 12.
    const std::int64_t Zeile = (K.ObenY - (Bild.ObenY - y)) / Erkundet::kZelle;
    if (Zeile < 0 || Zeile >= K.Zeilen) continue;
    for (int x = 0; x < Bild.Bild.Width(); ++x) {
      const std::int64_t Spalte = (Bild.LinksX + x - K.LinksX) / Erkundet::kZelle;
      if (Spalte < 0 || Spalte >= K.Spalten) continue;
      if (!K.Besucht(static_cast<int>(Spalte), static_cast<int>(Zeile))) continue;
      const std::uint32_t P = Bild.Bild.Pixel(x, y);
      // Half the picture, half a bright cyan.
      const std::uint32_t R = ((P >> 16) & 0xFF) / 2, G = (((P >> 8) & 0xFF) + 0xFF) / 2,
                          B = ((P & 0xFF) + 0xFF) / 2;
      // For example 0x804020 becomes 0x409F8F: red 128 is halved to 64, green 64 and blue 32 are
      // averaged with 255 to 159 and 143.
      Bild.Bild.SetPixel(x, y, (R << 16) | (G << 8) | B);
    }
  }
  // World to picture again, with y flipped: for a picture starting at 0 with its top at 500, the
  // point 4210, 120 lies at pixel 4210, 380.
  const int MX = E.Stand.WeitesterX - Bild.LinksX, MY = Bild.ObenY - E.Stand.WeitesterY;
  // One dot per degree at radii 24, 25 and 26. The largest circle is about 163 pixels round, so
  // 360 steps leave no gaps.
  for (int Winkel = 0; Winkel < 360; ++Winkel) {
    for (int Dicke = 0; Dicke < 3; ++Dicke) {
      const double Bogen = Winkel * 3.14159265358979 / 180.0;
      const int x = MX + 20 + static_cast<int>(std::lround((24 + Dicke) * std::cos(Bogen)));
      const int y = MY + 40 + static_cast<int>(std::lround((24 + Dicke) * std::sin(Bogen)));
      // Near the picture's border part of the ring falls outside and is left out.
      if (x >= 0 && y >= 0 && x < Bild.Bild.Width() && y < Bild.Bild.Height()) {
        Bild.Bild.SetPixel(x, y, 0xFF2020);
      }
    }
  }
  // Parsed from the same bytes the picture was drawn from, so the file is not read a second time.
  const editor::Leveldokument D = editor::Leveldokument::Lesen(*Bytes);
  platform::SavePng(editor::Uebersicht(Bild, D, 1.0, Schreibe), Ziel);
}

std::string Lauftext(const std::string& Level, const Suchergebnis& E, const Skript& S) {
  std::ostringstream Text;
  Text << "# level " << Level << "\n# seed " << kSaat << "\n";
  char Zeile[160];
  // Siegzeit is in milliseconds: 12340 is written as 12.34 s.
  std::snprintf(Zeile, sizeof Zeile,
                "# A winning run found by zwirk --solve in %.1f s (%lld states): the goal at "
                "%.2f s of play.\n",
                E.Stand.Sekunden, static_cast<long long>(E.Stand.Zustaende),
                static_cast<double>(S.Siegzeit) / 1000.0);
  Text << Zeile;
  for (const platform::InputEvent& Ereignis : S.Ereignisse) {
    Text << platform::FormatEvent(Ereignis) << '\n';
  }
  return Text.str();
}

}  // namespace

}  // namespace loeser

int LevelLoesen(const Optionen& O, const editor::Beschriftung& Schreibe) {
  using namespace loeser;
  try {
    const platform::GameFolder Ordner = platform::GameFolder::Locate(O.Ordner);
    const Pruefbericht Bericht = PruefeLevel(Ordner, O.PruefDatei);
    if (!Bericht.Gut()) {
      for (const Pruefbefund& Befund : Bericht.Fehler) {
        std::cerr << Pruefzeile(O.PruefDatei, Befund) << '\n';
      }
      return 2;
    }
    const std::string Level = Levelname(Ordner, O.PruefDatei);
    // Both the search and Eingaben begin from this one state, so the moves found fit the inputs
    // made from them.
    const Spielstand Start = Levelstart(Ordner, Level, kSaat);
    platform::PictureStore Bilder(Ordner);
    Suchwelt Welt(Bilder, Start);

    const double Budget = O.Budget.value_or(kBudget);
    Suchgrenzen Grenzen;
    // The deadline is taken only now, so checking and loading the level do not use up the budget.
    // The cast is needed because a duration in fractional seconds does not convert to the clock's
    // whole ticks by itself.
    Grenzen.Frist = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(Budget));
    std::size_t Breite = 0;
    const Suchergebnis Ergebnis = Suche(Start, Welt, Grenzen, [&](const Fortschritt& F) {
      const std::string Zeile = Statuszeile(F);
      // The carriage return writes over the last status line, and blanks cover what a shorter one
      // would leave: after 70 characters, a line of 66 gets 4. The comparison comes first because
      // the sizes are unsigned and would wrap around.
      std::cerr << '\r' << Zeile << std::string(Breite > Zeile.size() ? Breite - Zeile.size() : 0, ' ')
                << std::flush;
      Breite = Zeile.size();
    });
    std::cerr << '\n';
    // Written before the result is looked at, so a search without a win leaves its map too.
    if (O.Erkundet) SchreibeKarte(Ordner, Level, Ergebnis, *O.Erkundet, Schreibe);

    if (!Ergebnis.Gewonnen) {
      std::cerr << "no win found in " << std::lround(Budget) << " s; furthest point "
                << Ergebnis.Stand.WeitesterX << ", " << Ergebnis.Stand.WeitesterY << '\n';
      return 1;
    }
    const Skript Eingabe = Eingaben(Start, Welt, Ergebnis.Zuege);
    // A negative Siegzeit means there is no time of winning to play up to, and the replay is
    // skipped.
    if (Eingabe.Siegzeit < 0 ||
        !ImSpielGewonnen(Ordner, Level, kSaat, Eingabe.Ereignisse, Eingabe.Siegzeit)) {
      std::cerr << "zwirk: the search's win did not reach the goal when the game played it; "
                   "no run written\n";
      return 1;
    }
    const std::string Text = Lauftext(Level, Ergebnis, Eingabe);
    // Progress and messages go to the error stream, so standard output carries nothing but the run
    // and can be redirected into a file.
    if (O.Aus) {
      platform::WriteFileAtomically(*O.Aus, Text);
    } else {
      std::cout << Text << std::flush;
    }
    std::cerr << "a winning run: the goal at " << Eingabe.Siegzeit << " ms of play, "
              << Ergebnis.Zuege.size() << " moves, found in " << Ergebnis.Stand.Sekunden
              << " s\n";
    return 0;
  } catch (const platform::Error& e) {
    std::cerr << "zwirk: " << e.what() << '\n';
    return 2;
  }
}
