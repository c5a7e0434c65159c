#include "editor/Figur.h"

#include <algorithm>
#include <cmath>

#include "editor/Ansicht.h"

namespace editor {

std::optional<int> BodenUnter(const Leveldokument& D, int X, int Y) {
  std::optional<int> Drin, Darunter;
  for (const Objekt& O : D.Objekte()) {
    if (O.Typ() != 2 && O.Typ() != 7) continue;  // what the figure stands on
    const auto K = KastenVon(O);
    if (!K || X < K->X || X >= K->X + K->Breite) continue;
    if (Y <= K->Y && Y > K->Y - K->Hoehe) {
      if (!Drin || K->Y > *Drin) Drin = K->Y;
    } else if (K->Y <= Y && (!Darunter || K->Y > *Darunter)) {
      Darunter = K->Y;
    }
  }
  return Drin ? Drin : Darunter;
}

std::pair<int, int> StartBei(const Leveldokument& D, int X, int Y) {
  const int Fuesse = BodenUnter(D, X, Y).value_or(Y);
  return {X - kFigurBreite / 2, Fuesse + kFigurHoehe};
}

namespace {

// The game's tick (Spieltakt, Aktualisieren): a jump lifts the figure by 1 and
// starts with speed 17 at time 1; each tick adds speed x time - 6.5 x time^2
// to its height, cut toward zero, and 0.1 to the time; an arrow moves it 10 px.
constexpr double kSprunggeschwindigkeit = 17.0;
constexpr double kSchwere = 6.5;
constexpr double kZeitschritt = 0.1;
constexpr int kSchritt = 10;

}  // namespace

std::vector<std::pair<int, int>> Sprungbahn(int FuesseY, int Tiefer) {
  const int Anfang = FuesseY + kFigurHoehe;
  int Y = Anfang + 1;
  double Zeit = 1.0;
  int X = 0;
  std::vector<std::pair<int, int>> Bahn{{0, 0}};
  for (int Takt = 0; Takt < 2000; ++Takt) {
    X += kSchritt;
    Y = static_cast<int>(std::trunc(kSprunggeschwindigkeit * Zeit - kSchwere * Zeit * Zeit + Y));
    Bahn.emplace_back(X, Y - Anfang);
    if (Y - Anfang < -Tiefer) break;
    Zeit = Zeit + kZeitschritt;
  }
  return Bahn;
}

Reichweite Sprungweite(const std::vector<std::pair<int, int>>& Bahn) {
  Reichweite R;
  bool Oben = false;
  for (const auto& [X, Y] : Bahn) {
    R.Hoehe = std::max(R.Hoehe, Y);
    Oben = Oben || Y > 0;
    if (Oben && Y <= 0) {
      R.Weite = X;
      break;
    }
  }
  return R;
}

}  // namespace editor
