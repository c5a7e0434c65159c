// Damage, lives and the put-back after a lost life.

#include "combat/uFigur.h"
#include "objects/uRespawn.h"
#include "objects/uStart.h"
#include "shell/Spielstand.h"

void TFigur::Verwunden(Spielstand& S, int N) {
  if (!Unverwundbar) Lebenspunkte = Lebenspunkte - N;
  if (Lebenspunkte == 1) {
    // The clock runs on its own and is not restarted: invulnerability lasts
    // until its next firing, anything up to 5 s.
    Unverwundbar = true;
    S.Schalte(S.Timer.tmrUnverwundbar, true);
  }
  if (Lebenspunkte <= 0) LebenVerlieren(S);
}

namespace {

// The last activated checkpoint in Objekte, else the last start marker, else none.
TMap* Ruecksetzpunkt(const Spielstand& S) {
  const auto& Objekte = S.Objekte;
  for (std::size_t i = Objekte.size(); i-- > 0;) {
    if (auto* Punkt = dynamic_cast<TRespawn*>(Objekte[i].get()); Punkt && Punkt->Aktiviert) {
      return Punkt;
    }
  }
  for (std::size_t i = Objekte.size(); i-- > 0;) {
    if (auto* Start = dynamic_cast<TStart*>(Objekte[i].get())) return Start;
  }
  return nullptr;
}

}  // namespace

void TFigur::LebenVerlieren(Spielstand& S) {
  AnzLeben = AnzLeben - 1;
  Lebenspunkte = 2;
  if (AnzLeben < 0) return;
  // With no lives left the figure is still put back; the tick ends the game.
  TMap* Ziel = Ruecksetzpunkt(S);
  if (Ziel == nullptr) return;
  X = Ziel->X - 250;
  Y = Ziel->Y;
  Sprunggeschwindigkeit = 0.0;
  S.Zeit = 0.0;
}
