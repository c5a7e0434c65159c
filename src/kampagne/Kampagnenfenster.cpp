/*
 * Joins the campaign to the game's form through the form's callbacks. A level start resets the run
 * and loads the ghost if its stored hash fits the level. A tick first advances the run, whose
 * counts then feed the clock line, the ghost overlay and, after a new best time, the best run's
 * file. Input events take a second path: they are gathered from Aufnahme on, and filtered and
 * sorted only when a best run is written.
 */
#include "kampagne/Kampagnenfenster.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

#include "objects/Bilder.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"

namespace kampagne {

namespace {

// "+1.24 s" or "-0.40 s": a difference of ticks.
std::string Abstand(int Ticks) {
  // -20 ticks read "-0.40 s"; no difference at all gets the plus sign.
  return (Ticks < 0 ? "-" : "+") + Sekunden(Ticks < 0 ? -Ticks : Ticks) + " s";
}

}  // namespace

Kampagnenfenster::Kampagnenfenster(TForm1& Form, Kampagnenlauf& Lauf, Anzeige A)
    : Form_(Form), Lauf_(Lauf), Wahl_(Lauf), Anzeige_(A) {
  // The form receives bare pointers to these labels, and the callbacks below capture this, so the
  // object must stay in place and the destructor has to unhook them all.
  Form_.Fenster.labels.push_back(&Uhr_);
  Form_.Fenster.labels.push_back(&Hinweis_);
  Form_.NachLevelstart = [this] { NachLevelstart(); };
  // A tick hook that is already set is kept, runs before ours and is put back by the destructor.
  // It may be empty, and calling an empty function would throw, hence the test.
  Spur_ = std::move(Form_.NachSpieltakt);
  Form_.NachSpieltakt = [this] {
    if (Spur_) Spur_();
    NachSpieltakt();
  };
  Form_.Levelwahl = [this] { return Wahl_.Auswahl(); };
  Form_.Image1.shortcut = [this] { return Weiter(); };
}

Kampagnenfenster::~Kampagnenfenster() {
  std::erase(Form_.Fenster.labels, &Uhr_);
  std::erase(Form_.Fenster.labels, &Hinweis_);
  Form_.NachLevelstart = nullptr;
  Form_.NachSpieltakt = std::move(Spur_);
  Form_.Levelwahl = nullptr;
  Form_.Image1.shortcut = nullptr;
  Form_.Image1.overlays.clear();
  ++Form_.Image1.overlaysVersion;
}

std::vector<platform::InputEvent> Kampagnenfenster::Weiter() const {
  const Spielstand& S = Form_.Stand;
  if (!S.MenueAktiv || !S.Gewonnen) return {};
  const std::vector<platform::HitArea> Knoepfe = Form_.MenueKnoepfe();
  // The map button is taken from index 1 below, so a menu with fewer buttons yields no events.
  if (Knoepfe.size() < 2) return {};
  using Art = platform::InputEvent::Kind;
  std::vector<platform::InputEvent> Ereignisse;
  platform::InputEvent Klick;
  Klick.kind = Art::Click;
  Klick.x = Knoepfe[1].CentreX();  // the map button
  Klick.y = Knoepfe[1].CentreY();
  Ereignisse.push_back(Klick);
  // After the last level of the campaign (or a level of the player's own) the
  // box stays open: the chooser.
  if (const auto Naechster = Lauf_.Naechster()) {
    platform::InputEvent Antwort;
    Antwort.kind = Art::Answer;
    Antwort.text = *Naechster;
    Ereignisse.push_back(Antwort);
  }
  return Ereignisse;
}

void Kampagnenfenster::Aufnahme(const std::string& ErsterLevel, std::int64_t Saat) {
  Aufnehmen_ = true;
  ErsterLevel_ = ErsterLevel;
  Saat_ = Saat;
}

void Kampagnenfenster::Ereignis(const platform::InputEvent& E) {
  // The list is kept across level starts, since a best run replays from the program's start and
  // not from the level's.
  if (Aufnehmen_) Ereignisse_.push_back(E);
}

void Kampagnenfenster::BestlaufSchreiben() {
  const auto& Spieler = Lauf_.Ordner().Player();
  if (!Aufnehmen_ || !Spieler) return;
  Bestlauf B;
  B.Level = Lauf_.Level();
  B.Hash = Lauf_.Hash();
  B.Saat = Saat_;
  B.ErsterLevel = ErsterLevel_;
  // Up to the win, in the order of their times (an event may have been applied
  // before an earlier one that waited for the loop).
  const std::int64_t Jetzt = Form_.App.Clock().Now();
  // Copied rather than cut down in place: a later win needs the events after this moment too.
  for (const platform::InputEvent& E : Ereignisse_) {
    if (E.time <= Jetzt) B.Ereignisse.push_back(E);
  }
  // Stable, so that events with equal times keep the order in which they were applied.
  std::stable_sort(B.Ereignisse.begin(), B.Ereignisse.end(),
                   [](const platform::InputEvent& A, const platform::InputEvent& Z) {
                     return A.time < Z.time;
                   });
  B.Geist = Lauf_.Spur();
  try {
    platform::WriteFileAtomically(Bestlaufpfad(*Spieler, B.Level), B.Text());
  } catch (const platform::Error& e) {
    std::cerr << "zwirk: the best run is not saved: " << e.what() << '\n';
  }
}

void Kampagnenfenster::GeistZeigen() {
  platform::PictureArea& Feld = Form_.Image1;
  const std::size_t K = static_cast<std::size_t>(Lauf_.Ticks());
  const Spielstand& S = Form_.Stand;
  // Point K belongs to tick K, and point 0 to the level start. K must be at least 1 because the
  // height comes from point K - 1. A player slower than the best run outlasts its track, and the
  // ghost vanishes.
  const bool Sichtbar = !Geist_.empty() && K >= 1 && K < Geist_.size() && S.Figur &&
                        !S.Gewonnen && !S.MenueAktiv;
  if (!Sichtbar) {
    // The version rises only when an overlay was really removed, so ticks without a ghost do not
    // count as changes.
    if (!Feld.overlays.empty()) {
      Feld.overlays.clear();
      ++Feld.overlaysVersion;
    }
    return;
  }
  // Drawn as the frame draws the figure: at the view's x 250 when it stands
  // where the figure stands, with the height it had before this tick's fall.
  const Spurpunkt& Jetzt = Geist_[K];
  const int Seite = Jetzt.Richtung == 1 ? 1 : 0;
  // Each facing's picture is made when first needed, in the figure's size at that moment, and
  // reused after that; facings 0 and 2 share one.
  if (GeistBild_[Seite].Empty()) {
    try {
      const Sprite Figur = LadeSprite(Form_.App.Pictures(), Seite == 1 ? "spieler_o" : "spieler");
      for (auto [Von, Nach] : {std::pair{&Figur.Bild, &GeistBild_[Seite]},
                               std::pair{&Figur.Maske, &GeistMaske_[Seite]}}) {
        *Nach = platform::Bitmap(S.Figur->Breite, S.Figur->Hoehe);
        platform::StretchBlit(*Nach, 0, 0, Nach->Width(), Nach->Height(), Von->Pixels(), 0, 0,
                              Von->Width(), Von->Height(), platform::RasterOp::Copy);
      }
    } catch (const std::exception&) {
      // The empty track also ends the attempts: GeistZeigen finds nothing to show until a level
      // start loads a track again.
      Geist_.clear();  // no picture, no ghost
      return;
    }
  }
  platform::Overlay O;
  // Sideways the ghost is placed relative to the player: at X 1030 against 1000 it is drawn at
  // 280. Its height is absolute: a Y of 200 gives 300.
  O.x = 250 + (Jetzt.X - S.Figur->X);
  O.y = 500 - Geist_[K - 1].Y;
  O.picture = GeistBild_[Seite];
  O.mask = GeistMaske_[Seite];
  O.alpha = 110;
  Feld.overlays = {std::move(O)};
  ++Feld.overlaysVersion;
}

void Kampagnenfenster::NachLevelstart() {
  // This comes first, because the level name and hash used below are set by it.
  Lauf_.Levelstart(Form_.Stand);
  Geist_.clear();
  const auto& Spieler = Lauf_.Ordner().Player();
  if (Anzeige_.Geist && Spieler && !Lauf_.Hash().empty()) {
    std::ifstream Strom(Bestlaufpfad(*Spieler, Lauf_.Level()), std::ios::binary);
    std::ostringstream Text;
    Text << Strom.rdbuf();
    // A missing file is no error: the stream has failed at opening, and the level is played
    // without a ghost.
    if (Strom) {
      // The file is found by the level's name alone, so the hash must show that the track was
      // recorded on these same bytes.
      if (const auto B = LiesBestlauf(Text.str()); B && B->Hash == Lauf_.Hash()) Geist_ = B->Geist;
    }
  }
  GeistZeigen();
  Abstand_.clear();
  Uhr_.caption.clear();
  Hinweis_.caption.clear();
}

void Kampagnenfenster::NachSpieltakt() {
  // Read before the run takes its step, so that a larger count afterwards means a checkpoint was
  // reached in this tick.
  const std::size_t Vorher = Lauf_.Marken().size();
  const std::optional<Sieg> Gewonnen = Lauf_.NachSpieltakt(Form_.Stand);
  const std::optional<Levelstand>& Bisher = Lauf_.Bisher();
  if (Anzeige_.Uhr) {
    // At each checkpoint, and at the goal, the difference to the best time's play.
    const std::vector<int>& Marken = Lauf_.Marken();
    // The count of checkpoints reached picks the split to compare: the second at tick 1000 against
    // a stored 977 is 23 ticks, "+0.46 s". Where the best play has no split at that position, the
    // difference shown before stays.
    if (Marken.size() > Vorher && Bisher && Marken.size() <= Bisher->BesteMarken.size()) {
      Abstand_ = Abstand(Marken.back() - Bisher->BesteMarken[Marken.size() - 1]);
    }
    // Bisher is the record from the level start, so the win just entered is not compared with
    // itself.
    if (Gewonnen && Bisher && Bisher->BesteTicks) {
      Abstand_ = Abstand(Gewonnen->Ticks - *Bisher->BesteTicks);
    }
    std::string Zeile = "Zeit " + Sekunden(Lauf_.Ticks()) + " s";
    if (Bisher && Bisher->BesteTicks) Zeile += "   Bestzeit " + Sekunden(*Bisher->BesteTicks) + " s";
    if (!Abstand_.empty()) Zeile += "   " + Abstand_;
    // A first win counts as a best time too, but with no earlier record to beat these words are
    // left out.
    if (Gewonnen && Lauf_.Bestzeit() && Bisher) Zeile += "   neue Bestzeit!";
    Uhr_.caption = std::move(Zeile);
  }
  GeistZeigen();
  if (Gewonnen && Lauf_.Bestzeit()) BestlaufSchreiben();
  if (Gewonnen) {
    const auto Naechster = Lauf_.Naechster();
    Hinweis_.caption = (Naechster ? "Return/A: weiter mit " + *Naechster : std::string("Return/A: Level wählen")) +
                       "   Esc: noch einmal";
  }
}

}  // namespace kampagne
