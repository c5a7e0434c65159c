/*
 * Follows one play of a level from its start to the win and turns the win into progress.
 * Levelstart must come before the ticks: it resets the counters, takes the record so far and
 * settles whether the play counts at all. NachSpieltakt compares the figure with the tick before,
 * and a win closes the play, so it is entered only once.
 */
#include "kampagne/Kampagnenlauf.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "objects/uRespawn.h"
#include "shell/Spielstand.h"

namespace kampagne {

Kampagnenlauf::Kampagnenlauf(const platform::GameFolder& Ordner, Levelliste Liste, Fortschritt F,
                             std::ostream& Warnungen)
    : Ordner_(Ordner), Liste_(std::move(Liste)), Fortschritt_(std::move(F)), Warnungen_(Warnungen) {}

std::string Kampagnenlauf::Dateiname(const std::string& Level) const {
  if (const auto Pfad = Ordner_.TryFind(Level)) return Pfad->filename().string();
  return Level;
}

std::string Kampagnenlauf::HashVon(const std::string& Level) const {
  const auto Pfad = Ordner_.TryFind(Level);
  if (!Pfad) return {};
  std::ifstream Strom(*Pfad, std::ios::binary);
  std::ostringstream Bytes;
  Bytes << Strom.rdbuf();
  if (!Strom) return {};
  return Levelhash(Bytes.str());
}

std::optional<Levelstand> Kampagnenlauf::StandVon(const std::string& Level) {
  return Fortschritt_.Stand(Dateiname(Level), HashVon(Level));
}

void Kampagnenlauf::Levelstart(const Spielstand& S) {
  Level_ = Dateiname(S.MapDatei);
  Hash_ = HashVon(S.MapDatei);
  Ticks_ = 0;
  Marken_.clear();
  Spur_.clear();
  if (S.Figur) Spur_.push_back(Spurpunkt{S.Figur->X, S.Figur->Y, S.Figur->Richtung});
  Bisher_ = Fortschritt_.Stand(Level_, Hash_);
  Bestzeit_ = false;
  Verloren_ = 0;
  Leben_ = S.Figur ? S.Figur->AnzLeben : 0;
  // A level that is not ready, or whose bytes cannot be read, is closed from the start: no tick is
  // counted and no win entered.
  Entschieden_ = !S.LevelBereit || Hash_.empty();
}

std::optional<Sieg> Kampagnenlauf::NachSpieltakt(const Spielstand& S) {
  if (Entschieden_ || !S.Figur) return std::nullopt;
  ++Ticks_;
  Spur_.push_back(Spurpunkt{S.Figur->X, S.Figur->Y, S.Figur->Richtung});
  // Only drops add up; a gained life just raises the count the next drop is measured from, so 3,
  // 4, 3 lives make one lost.
  if (S.Figur->AnzLeben < Leben_) Verloren_ += Leben_ - S.Figur->AnzLeben;
  Leben_ = S.Figur->AnzLeben;
  if (!S.Gewonnen) {
    // The banner empties the lists: checkpoints are counted only in play.
    std::size_t Erreicht = 0;
    for (const auto& Objekt : S.Objekte) {
      const auto* Punkt = dynamic_cast<const TRespawn*>(Objekt.get());
      // Marks are filled up to this count, so two checkpoints reached in one tick both get that
      // tick.
      if (Punkt != nullptr && Punkt->Aktiviert) ++Erreicht;
    }
    while (Marken_.size() < Erreicht) Marken_.push_back(Ticks_);
    return std::nullopt;
  }
  Entschieden_ = true;
  const Sieg Neu{Ticks_, Verloren_, S.Figur->MBAnzahl, Marken_};
  Bestzeit_ = Fortschritt_.Gewinn(Level_, Hash_, Neu);
  if (const auto Stelle = Liste_.Stelle(Level_)) {
    // The next level of the campaign is reached; the last one stays the furthest.
    const std::size_t Weiter = std::min(*Stelle + 1, Liste_.Kampagne.size() - 1);
    // Places in the list are compared, so winning an early level again does not move the furthest
    // one back. A stored name that is not in the list counts as none.
    const auto Bisher = Fortschritt_.Weitester() ? Liste_.Stelle(*Fortschritt_.Weitester())
                                                 : std::nullopt;
    if (!Bisher || Weiter > *Bisher) Fortschritt_.SetzeWeitester(Liste_.Kampagne[Weiter]);
  }
  Fortschritt_.Speichern(Warnungen_);
  return Neu;
}

}  // namespace kampagne
