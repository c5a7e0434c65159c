// The window's side of the search for a winning run: its status, its mark in
// the view, and the keys that play and keep the run it found.

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "editor/Oberflaeche.h"

namespace editor {

namespace {

// Reads the state of the search from S_ and turns it into a status line, a ring in the view, a
// played run or a kept one. The status and the ring can show while the search is still running,
// but playing needs the state Gefunden. Playing hands the level's current bytes and the parsed run
// to Spielen and reports how it ended; keeping is left to S_, whose refusal is passed on as a
// message.
constexpr std::uint32_t kGewinnbar = 0x60D0FF;
constexpr std::uint32_t kSucht = 0xE0E0E0;
constexpr std::uint32_t kNicht = 0xFFC040;
constexpr std::uint32_t kRing = 0xFF2020;

}  // namespace

// Gives nothing when there has been no search; the state picks the colour, and states not named
// here share that of a search without success.
std::optional<std::pair<std::string, std::uint32_t>> Oberflaeche::Suchstatus() {
  const Loesungssuche::Stand Stand = S_.Suche();
  const std::string Befund = S_.Sucher().Befund();
  switch (Stand) {
    case Loesungssuche::Stand::Ohne: return std::nullopt;
    case Loesungssuche::Stand::Laeuft: return std::pair{Befund, kSucht};
    case Loesungssuche::Stand::Gefunden:
      return std::pair{Befund + " (F6 plays it, W keeps it)", kGewinnbar};
    default: return std::pair{Befund, kNicht};
  }
}

void Oberflaeche::ZeichneWeitester(platform::Bitmap& Sicht, const Ansicht& Innen) {
  const Loesungssuche::Stand Stand = S_.Suche();
  const auto& Punkt = S_.Sucher().Weitester();
  if (!Punkt || (Stand != Loesungssuche::Stand::Laeuft &&
                 Stand != Loesungssuche::Stand::NichtGefunden)) {
    return;
  }
  // A ring around the figure (40 x 80 px) where it came closest to the goal.
  const double MX = Innen.FensterXVon(Punkt->first + 20);
  // Half the figure's size, 20 across and 40 up, leads from the stored point to its middle.
  const double MY = Innen.FensterYVon(Punkt->second - 40);
  // Grows with the zoom but stays visible when far out: zoom 0.5 gives 24, zoom 0.1 would give 4.8
  // and is raised to 6.
  const double Radius = std::max(6.0, 48 * Innen.Zoom);
  // Half-degree steps, so 720 make the full circle: Winkel = 180 is a quarter turn. Three radii
  // one pixel apart give the line its thickness.
  for (int Winkel = 0; Winkel < 720; ++Winkel) {
    const double Bogen = Winkel * 3.14159265358979 / 360.0;
    for (int Dicke = 0; Dicke < 3; ++Dicke) {
      const int X = static_cast<int>(std::lround(MX + (Radius + Dicke) * std::cos(Bogen)));
      const int Y = static_cast<int>(std::lround(MY + (Radius + Dicke) * std::sin(Bogen)));
      if (X >= 0 && Y >= 0 && X < Sicht.Width() && Y < Sicht.Height()) Sicht.SetPixel(X, Y, kRing);
    }
  }
}

void Oberflaeche::SpieleGefundenen() {
  switch (S_.Suche()) {
    case Loesungssuche::Stand::Gefunden: break;
    case Loesungssuche::Stand::Laeuft:
      return Melde("the search for a winning run is still running; F6 plays its run once found");
    default: return Melde("the search has found no winning run to play");
  }
  if (!Spielen) return Melde("this editor cannot play a test run");
  Testlauf T;
  T.Name = S_.Name();
  // The bytes come from the document in memory, so unsaved changes are played too.
  T.Bytes = S_.Dokument().Bytes();
  try {
    T.Lauf = platform::ParseInputScript(S_.Sucher().Lauf(), "the run the search found");
  } catch (const platform::Error& e) {
    return Melde(e.what());
  }
  S_.BeendeFolge();
  const Testergebnis Ergebnis = Spielen(T);
  // A key released during the run may not have reached the editor, so nothing is left counting as
  // held.
  E_.AllesLoslassen();
  Melde(std::string("the found run ended: ") +
        (Ergebnis.Gewonnen ? "the goal was reached; W keeps it as the level's run"
                           : "the goal was not reached"));
}

void Oberflaeche::BehalteGefundenen() {
  // A returned reason means that the run was not kept; the success message below must not follow
  // it.
  if (const auto Grund = S_.GefundenenLaufBehalten()) return Melde(*Grund);
  Melde("the found run is kept as " +
        std::filesystem::path(S_.Pfad()).replace_extension(".run").filename().string() +
        "; it is checked against the level");
}

}  // namespace editor
