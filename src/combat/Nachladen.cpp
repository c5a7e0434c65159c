// The clocks beside the game tick: the reload timers, each making its own kind
// of weapon ready again and then switching itself off; the clock that ends the
// figure's short invulnerability; and the one that makes the shooters ready.

#include "shell/Spielstand.h"
#include "shell/Spieltakt.h"

void Nachladen(Spielstand& S, const char* WaffenName, platform::TimerState& Timer) {
  if (S.Figur != nullptr) {
    for (std::size_t i = 0; i < S.Figur->Waffen.size(); ++i) {
      if (S.Figur->Waffen[i]->WaffenName == WaffenName) S.Figur->Waffen[i]->Bereit = true;
    }
  }
  S.Schalte(Timer, false);
}

void UnverwundbarkeitEnde(Spielstand& S) {
  if (S.Figur != nullptr) S.Figur->Unverwundbar = false;  // no figure after a failed level start
}

void GegnerBereit(Spielstand& S) {
  for (std::size_t i = 0; i < S.GegnerListe.size(); ++i) S.GegnerListe[i]->Bereit = true;
}
