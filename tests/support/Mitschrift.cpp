/*
 * Records timer calls, and takes snapshots of the event log and the game's global lists.
 */
#include "support/Mitschrift.h"

#include "shell/uMain.h"

Aufrufe::Aufrufe(platform::Timer& Timer, platform::Scheduler& Uhr) {
  // The old handler is copied before it is replaced. The new one keeps `this`, so the object must
  // stay alive and in place while the timer can fire. If the old handler throws, the time is noted
  // but `Danach` is skipped.
  Timer.OnTimer = [this, &Uhr, Alt = Timer.OnTimer] {
    Zeiten.push_back(Uhr.Now());
    Alt();
    if (Danach) Danach();
  };
}

std::vector<std::string> Eintraege(const platform::EventLog& Log, std::string_view Anfang) {
  std::vector<std::string> Treffer;
  for (const std::string& Eintrag : Log.Entries()) {
    if (Eintrag.starts_with(Anfang)) Treffer.push_back(Eintrag);
  }
  return Treffer;
}

int Suche(const platform::EventLog& Log, std::string_view Text, int Ab) {
  const auto& Alle = Log.Entries();
  for (int i = Ab; i < static_cast<int>(Alle.size()); ++i) {
    if (Alle[i] == Text) return i;
  }
  return -1;
}

std::vector<Ding> Bestand() {
  std::vector<Ding> Liste;
  for (const auto& O : Objekte) Liste.emplace_back(O->Klasse(), O->X, O->Y, O->Breite, O->Hoehe);
  for (const auto& G : GegnerListe) {
    Liste.emplace_back(G->Klasse(), G->X, G->Y, G->Breite, G->Hoehe);
  }
  return Liste;
}
