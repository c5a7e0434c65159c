/*
 * Turns a best run into text and takes back from such a text just what the ghost needs. Writing
 * puts everything except the input events on lines that begin with '#'. Reading looks only for the
 * hash and ghost lines, so level, seed and events keep their defaults in what it returns.
 */
#include "kampagne/Bestlauf.h"

#include <sstream>

#include "kampagne/Fortschritt.h"

namespace kampagne {

std::string Bestlauf::Text() const {
  std::ostringstream T;
  // The first point is the level start, so 1513 points are 1512 ticks; an empty track counts as 0,
  // not -1.
  const int Ticks = Geist.empty() ? 0 : static_cast<int>(Geist.size()) - 1;
  T << "# level " << ErsterLevel << "\n# seed " << Saat << "\n# best run of " << Level << ": "
    << Ticks << " ticks (" << Sekunden(Ticks) << " s)\n# hash " << Hash << '\n';
  for (const platform::InputEvent& E : Ereignisse) T << platform::FormatEvent(E) << '\n';
  for (const Spurpunkt& P : Geist) {
    T << "# ghost " << P.X << ' ' << P.Y << ' ' << P.Richtung << '\n';
  }
  return T.str();
}

std::filesystem::path Bestlaufpfad(const std::filesystem::path& Spielerordner,
                                   const std::string& Level) {
  return Spielerordner / "runs" / (std::filesystem::path(Level).stem().string() + ".best.run");
}

std::optional<Bestlauf> LiesBestlauf(std::string_view Text) {
  Bestlauf B;
  std::istringstream Zeilen{std::string(Text)};
  for (std::string Zeile; std::getline(Zeilen, Zeile);) {
    if (Zeile.starts_with("# hash ")) {
      B.Hash = Zeile.substr(7);
    } else if (Zeile.starts_with("# ghost ")) {
      std::istringstream Werte(Zeile.substr(8));
      Spurpunkt P;
      // One malformed point rejects the whole text, since leaving it out would shift every later
      // point by a tick.
      if (!(Werte >> P.X >> P.Y >> P.Richtung)) return std::nullopt;
      B.Geist.push_back(P);
    }
  }
  if (B.Hash.empty() || B.Geist.empty()) return std::nullopt;
  return B;
}

}  // namespace kampagne
