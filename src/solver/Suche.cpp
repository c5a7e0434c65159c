#include "solver/Suche.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <queue>
#include <typeinfo>
#include <unordered_map>

#include "combat/uSchuss.h"
#include "objects/uBewegtesHinderniss.h"
#include "objects/uRespawn.h"
#include "objects/uSchluessel.h"
#include "objects/uTuer.h"
#include "objects/uZiel.h"
#include "platform/Error.h"
#include "shell/Spieltakt.h"

namespace loeser {

namespace {

using Uhr = std::chrono::steady_clock;

// Standing, right or left; with a jump or without; firing or not.
std::vector<Zug> AlleZuege() {
  std::vector<Zug> Zuege;
  for (int Richtung = 0; Richtung < 3; ++Richtung) {
    for (const bool Springen : {false, true}) {
      for (const bool Feuern : {false, true}) {
        Zuege.push_back({Richtung == 1, Richtung == 2, Springen, Feuern});
      }
    }
  }
  return Zuege;
}

// The key events of a move, at the state's time: the keys it holds go down,
// those it lets go up, and the jump key is tapped.
std::vector<platform::InputEvent> Wechsel(const Spielstand& S, const Zug& Z) {
  using Kind = platform::InputEvent::Kind;
  std::vector<platform::InputEvent> Liste;
  const auto Neu = [&](platform::Key Taste, Kind Art) {
    platform::InputEvent E;
    E.time = S.Lauf.now;
    E.kind = Art;
    E.key = Taste;
    Liste.push_back(E);
  };
  const auto Halte = [&](platform::Key Taste, bool Unten) {
    if (Unten && !S.Lauf.keys.IsDown(Taste)) Neu(Taste, Kind::KeyDown);
    if (!Unten && S.Lauf.keys.IsDown(Taste)) Neu(Taste, Kind::KeyUp);
  };
  Halte(platform::Key::Right, Z.Rechts);
  Halte(platform::Key::Left, Z.Links);
  Halte(platform::Key::Ctrl, Z.Feuern);
  if (Z.Springen) Neu(platform::Key::Space, Kind::KeyTap);
  return Liste;
}

enum class Ausgang { Weiter, Sieg, Ende };

// Plays one move on `S`: its keys, then its ticks (fewer when the game ends).
Ausgang Spiele(Spielstand& S, Suchwelt& Aussen, const Zug& Z, Erkundet* Karte) {
  for (const platform::InputEvent& E : Wechsel(S, Z)) S.Lauf.keys.Apply(E);
  Welt W{S, Aussen};
  for (int k = 0; k < kTakteJeZug; ++k) {
    try {
      if (!Spielschritt(W)) return S.Gewonnen ? Ausgang::Sieg : Ausgang::Ende;
    } catch (const std::exception&) {
      return Ausgang::Ende;  // a picture missing in play: the game cannot go on here
    }
    if (Karte != nullptr) {
      Karte->Markiere(std::int64_t{S.Figur->X} + 250 + S.Figur->Breite / 2,
                      std::int64_t{S.Figur->Y} - S.Figur->Hoehe / 2);
    }
    if (S.Gewonnen) return Ausgang::Sieg;
  }
  return S.Figur->AnzLeben <= 0 ? Ausgang::Ende : Ausgang::Weiter;
}

// The goals of the level: they never move.
class Ziele {
 public:
  explicit Ziele(const Spielstand& S) {
    for (const auto& O : S.Objekte) {
      if (dynamic_cast<const TZiel*>(O.get()) != nullptr) {
        Kaesten_.push_back({O->X, O->Y, O->Breite, O->Hoehe});
      }
    }
  }

  // The gaps between the figure's box and the nearest goal's: across, up, down.
  struct Abstand {
    std::int64_t Quer = 0, Hoch = 0, Runter = 0;
    std::int64_t Summe() const { return Quer + Hoch + Runter; }
  };
  std::optional<Abstand> Naechster(const TFigur& F) const {
    std::optional<Abstand> Bester;
    const std::int64_t L = std::int64_t{F.X} + 250, R = L + F.Breite;
    const std::int64_t O = F.Y, U = std::int64_t{F.Y} - F.Hoehe;
    for (const Kasten& K : Kaesten_) {
      Abstand A;
      A.Quer = std::max<std::int64_t>({0, K.X - R, L - (K.X + K.Breite)});
      A.Hoch = std::max<std::int64_t>(0, (K.Y - K.Hoehe) - O);
      A.Runter = std::max<std::int64_t>(0, U - K.Y);
      if (!Bester || A.Summe() < Bester->Summe()) Bester = A;
    }
    return Bester;
  }

  // The left edge of the goal nearest across to `X`, if there is a goal.
  std::optional<std::int64_t> NaechstesX(std::int64_t X) const {
    std::optional<std::int64_t> Bester;
    for (const Kasten& K : Kaesten_) {
      if (!Bester || std::abs(K.X - X) < std::abs(*Bester - X)) Bester = K.X;
    }
    return Bester;
  }

 private:
  struct Kasten {
    std::int64_t X, Y, Breite, Hoehe;
  };
  std::vector<Kasten> Kaesten_;
};

// The ticks the figure needs at least for a gap: 10 px a tick across, a jump
// rises about 8 px a tick on average, a fall is fast.
double Takte(const Ziele::Abstand& A) {
  return static_cast<double>(A.Quer) / 10.0 + static_cast<double>(A.Hoch) / 8.0 +
         static_cast<double>(A.Runter) / 20.0;
}

// A 64-bit mix of what makes two states play differently.
class Mischer {
 public:
  void operator()(std::uint64_t Wert) {
    Wert_ ^= Wert + 0x9E3779B97F4A7C15ull + (Wert_ << 6) + (Wert_ >> 2);
    Wert_ *= 0xBF58476D1CE4E5B9ull;
    Wert_ ^= Wert_ >> 31;
  }
  void operator()(std::int64_t Wert) { (*this)(static_cast<std::uint64_t>(Wert)); }
  void operator()(int Wert) { (*this)(static_cast<std::int64_t>(Wert)); }
  void operator()(double Wert) { (*this)(std::bit_cast<std::uint64_t>(Wert)); }
  // Never 0: the table of keys seen marks its empty places with 0.
  std::uint64_t Wert() const { return Wert_ == 0 ? 1 : Wert_; }

 private:
  std::uint64_t Wert_ = 0x12345678ull;
};

// Objects whose own values change in play, by class, found once per class.
enum class Art { Fest, Plattform, Schuss, Tuer, Rueckkehr };
Art ArtVon(const TNichtLebende& O) {
  static std::vector<std::pair<const std::type_info*, Art>> Bekannt;
  const std::type_info* Klasse = &typeid(O);
  for (const auto& [K, A] : Bekannt) {
    if (K == Klasse) return A;
  }
  Art A = Art::Fest;
  if (dynamic_cast<const TBewegtesHinderniss*>(&O)) A = Art::Plattform;
  if (dynamic_cast<const TSchuss*>(&O)) A = Art::Schuss;
  if (dynamic_cast<const TTuer*>(&O)) A = Art::Tuer;
  if (dynamic_cast<const TRespawn*>(&O)) A = Art::Rueckkehr;
  Bekannt.emplace_back(Klasse, A);
  return A;
}

std::int64_t Abgerundet(std::int64_t Wert, int Schritt) {
  return Wert >= 0 ? Wert / Schritt : -((-Wert + Schritt - 1) / Schritt);
}

// The cell of a state: where the figure is, in squares of kZellweite px,
// whether it stands, rises or falls, what it rides, and how far the level has
// come (keys, pickups left, doors open, checkpoints, weapons, lives, enemies).
// States of one cell count as one place; the cell keeps the earliest.
constexpr int kZellweite = 24;

std::uint64_t Zellschluessel(const Spielstand& S) {
  Mischer M;
  const TFigur& F = *S.Figur;
  M(Abgerundet(std::int64_t{F.X} + 250, kZellweite));
  M(Abgerundet(F.Y, kZellweite));
  M(F.Sprunggeschwindigkeit == 0.0 && S.DeltaY == 0 ? 0 : S.DeltaY > 0 ? 1 : 2);
  M(S.PlattformNr);
  M(F.AnzLeben);
  for (const int Nr : F.Schluessel) M(Nr);
  for (const auto& W : F.Waffen) {
    M(W->UebrigeSchuesse > 0 ? 1 : 0);
    M(static_cast<int>(W.get() == F.AktuelleWaffe));
  }
  int Dinge = 0, Offen = 0, Aktiv = 0;
  for (const auto& O : S.Objekte) {
    switch (ArtVon(*O)) {
      case Art::Schuss: break;
      case Art::Tuer: Offen += static_cast<const TTuer&>(*O).Offen; ++Dinge; break;
      case Art::Rueckkehr: Aktiv += static_cast<const TRespawn&>(*O).Aktiviert; ++Dinge; break;
      default: ++Dinge; break;
    }
  }
  M(Dinge);
  M(Offen);
  M(Aktiv);
  M(static_cast<std::int64_t>(S.GegnerListe.size()));
  return M.Wert();
}

// A small generator of random moves, the same on every machine.
class Wuerfel {
 public:
  std::uint32_t Naechste(std::uint32_t Bereich) {
    Wert_ = Wert_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::uint32_t>(((Wert_ >> 33) * Bereich) >> 31);
  }

 private:
  std::uint64_t Wert_ = 0x853C49E6748FEA9Bull;
};

// One place the search has reached, with the earliest state it reached it in.
struct Zelle {
  std::uint32_t Zustand;  // in the store of states
  std::int32_t Knoten;    // the way there
  std::int64_t Takte;     // game ticks from the start
  double Naehe;           // ticks to the goal at least
  int Gewaehlt = 0;       // how often the search went on from here
};

// A move on the way to a state, and the one before it (the start has none).
struct Knoten {
  std::int32_t Eltern;
  std::uint8_t Zug;
};

// The next cell to go on from: the nearest to the goal, each turn of a cell
// making it look farther, so that where the search is stuck it spreads out.
struct Wahl {
  double Wert;
  std::uint32_t Zelle;
  int Gewaehlt;
  bool operator<(const Wahl& B) const { return Wert > B.Wert; }
};

class Sucher {
 public:
  Sucher(const Spielstand& Start, Suchwelt& Aussen, const Suchgrenzen& Grenzen,
         const std::function<void(const Fortschritt&)>& Melde)
      : Start_(Start), Aussen_(Aussen), Grenzen_(Grenzen), Melde_(Melde), Ziele_(Start) {
    Ergebnis_.Karte = Karte(Start);
    Ergebnis_.Stand.Entfernung = -1;
    Merke(Start);
    // Each state costs about this much memory; the cells kept stay within the bound.
    const std::size_t Groesse = 2048 + 200 * (Start.Objekte.size() + Start.GegnerListe.size());
    MaxZellen_ = std::clamp<std::size_t>(Grenzen.Speicher / Groesse, 1000, 200000);
  }

  Suchergebnis Laufe() {
    const Uhr::time_point Anfang = Uhr::now();
    Uhr::time_point NaechsteMeldung = Anfang;
    Besuche(Start_, 0, -1, {});
    while (!Ergebnis_.Gewonnen) {
      const Uhr::time_point Jetzt = Uhr::now();
      Ergebnis_.Stand.Sekunden = std::chrono::duration<double>(Jetzt - Anfang).count();
      if (Jetzt >= Grenzen_.Frist) break;
      if (Melde_ && Jetzt >= NaechsteMeldung) {
        Melde_(Ergebnis_.Stand);
        NaechsteMeldung = Jetzt + Grenzen_.Meldetakt;
      }
      GeheWeiter();
    }
    Ergebnis_.Stand.Sekunden =
        std::chrono::duration<double>(Uhr::now() - Anfang).count();
    if (Melde_) Melde_(Ergebnis_.Stand);
    return std::move(Ergebnis_);
  }

 private:
  static Erkundet Karte(const Spielstand& S) {
    std::int64_t Links = std::numeric_limits<std::int64_t>::max();
    std::int64_t Rechts = std::numeric_limits<std::int64_t>::min();
    std::int64_t Oben = 500, Unten = 0;
    for (const auto& O : S.Objekte) {
      Links = std::min<std::int64_t>(Links, O->X);
      Rechts = std::max<std::int64_t>(Rechts, std::int64_t{O->X} + O->Breite);
      Oben = std::max<std::int64_t>(Oben, O->Y);
      Unten = std::min<std::int64_t>(Unten, std::int64_t{O->Y} - O->Hoehe);
    }
    Erkundet K;
    K.LinksX = Links;
    K.ObenY = Oben;
    const std::int64_t Spalten = std::max<std::int64_t>(1, (Rechts - Links) / Erkundet::kZelle + 1);
    const std::int64_t Zeilen = std::max<std::int64_t>(1, (Oben - Unten) / Erkundet::kZelle + 1);
    // A level of absurd size gets no map rather than all memory.
    if (Spalten * Zeilen <= (std::int64_t{1} << 28)) {
      K.Spalten = static_cast<int>(Spalten);
      K.Zeilen = static_cast<int>(Zeilen);
      K.Zellen.assign(static_cast<std::size_t>(Spalten * Zeilen), false);
    }
    return K;
  }

  // How far the figure of `S` is from winning, in ticks: across the gaps to
  // the nearest goal, or first to a key when a door it has no key for stands
  // between, and a long way round for every life lost.
  double Naehe(const Spielstand& S) const {
    const std::optional<Ziele::Abstand> A = Ziele_.Naechster(*S.Figur);
    double H = A ? Takte(*A) : 0.0;
    if (A) H = std::max(H, Umweg(S));
    return H + 100.0 * std::max(0, 3 - S.Figur->AnzLeben);
  }

  // The way by a key: for a closed door between the figure and the goal whose
  // key it lacks, to the nearest such key and from there to the goal.
  double Umweg(const Spielstand& S) const {
    const TFigur& F = *S.Figur;
    const std::int64_t FX = std::int64_t{F.X} + 250;
    double Bester = 0;
    for (const auto& O : S.Objekte) {
      if (ArtVon(*O) != Art::Tuer) continue;
      const auto& Tuer = static_cast<const TTuer&>(*O);
      if (Tuer.Offen || std::find(F.Schluessel.begin(), F.Schluessel.end(), Tuer.SchluesselNr) !=
                            F.Schluessel.end()) {
        continue;
      }
      const std::optional<std::int64_t> ZielX = Ziele_.NaechstesX(FX);
      if (!ZielX) continue;
      const std::int64_t Von = std::min(FX, *ZielX), Bis = std::max(FX, *ZielX);
      if (Tuer.X + Tuer.Breite < Von || Tuer.X > Bis) continue;
      double Weg = -1;
      for (const auto& K : S.Objekte) {
        const auto* Schluessel = dynamic_cast<const TSchluessel*>(K.get());
        if (Schluessel == nullptr || Schluessel->SchluesselNr != Tuer.SchluesselNr) continue;
        const double Hin = Strecke(FX, F.Y, Schluessel->X, Schluessel->Y);
        const double Zurueck = Strecke(Schluessel->X, Schluessel->Y, *ZielX, Schluessel->Y);
        if (Weg < 0 || Hin + Zurueck < Weg) Weg = Hin + Zurueck;
      }
      Bester = std::max(Bester, Weg);
    }
    return Bester;
  }

  static double Strecke(std::int64_t X1, std::int64_t Y1, std::int64_t X2, std::int64_t Y2) {
    Ziele::Abstand A;
    A.Quer = std::abs(X2 - X1);
    A.Hoch = std::max<std::int64_t>(0, Y2 - Y1);
    A.Runter = std::max<std::int64_t>(0, Y1 - Y2);
    return Takte(A);
  }

  void Merke(const Spielstand& S) {
    const auto A = Ziele_.Naechster(*S.Figur);
    if (!A) return;
    if (Ergebnis_.Stand.Entfernung >= 0 && A->Summe() >= Ergebnis_.Stand.Entfernung) return;
    Ergebnis_.Stand.Entfernung = A->Summe();
    Ergebnis_.Stand.WeitesterX = S.Figur->X + 250;
    Ergebnis_.Stand.WeitesterY = S.Figur->Y;
  }

  std::uint32_t NeuerZustand(const Spielstand& Vorlage) {
    if (!Frei_.empty()) {
      const std::uint32_t i = Frei_.back();
      Frei_.pop_back();
      *Zustaende_[i] = Vorlage;
      return i;
    }
    Zustaende_.push_back(std::make_unique<Spielstand>(Vorlage));
    return static_cast<std::uint32_t>(Zustaende_.size() - 1);
  }

  // The way to a state: the node it goes on from and the moves since.
  struct Weg {
    std::int32_t Von = -1;
    std::vector<std::uint8_t> Zuege;
  };

  std::int32_t Knotenfuer(const Weg& W) {
    std::int32_t K = W.Von;
    for (const std::uint8_t Z : W.Zuege) {
      Knoten_.push_back({K, Z});
      K = static_cast<std::int32_t>(Knoten_.size() - 1);
    }
    return K;
  }

  // A state reached: a new place is kept, an old one reached earlier than
  // before keeps this state instead.
  void Besuche(const Spielstand& S, std::int64_t Takte, std::int32_t Von, const Weg& W) {
    (void)Von;
    const std::uint64_t Schluessel = Zellschluessel(S);
    const auto Gefunden = Index_.find(Schluessel);
    if (Gefunden == Index_.end()) {
      if (Zellen_.size() >= MaxZellen_) return;
      Zelle Neu{NeuerZustand(S), Knotenfuer(W), Takte, Naehe(S), 0};
      Index_.emplace(Schluessel, static_cast<std::uint32_t>(Zellen_.size()));
      Zellen_.push_back(Neu);
      Warteschlange_.push({Neu.Naehe, static_cast<std::uint32_t>(Zellen_.size() - 1), 0});
      Merke(S);
      return;
    }
    Zelle& Z = Zellen_[Gefunden->second];
    if (Takte >= Z.Takte) return;
    *Zustaende_[Z.Zustand] = S;
    Z.Knoten = Knotenfuer(W);
    Z.Takte = Takte;
  }

  // Goes on from the best cell: every move once, then a few runs of random
  // moves, each move mostly kept for a while.
  void GeheWeiter() {
    Wahl W = Warteschlange_.top();
    Warteschlange_.pop();
    Zelle& Z = Zellen_[W.Zelle];
    if (W.Gewaehlt != Z.Gewaehlt) return;  // an old entry of the cell
    ++Z.Gewaehlt;
    Warteschlange_.push({Z.Naehe + kStrafe * Z.Gewaehlt, W.Zelle, Z.Gewaehlt});
    const std::uint32_t Ausgang = Z.Zustand;
    const std::int32_t Von = Z.Knoten;
    const std::int64_t Takte = Z.Takte;
    Arbeit_ = *Zustaende_[Ausgang];  // the cell may take a new state meanwhile
    const bool KannSpringen = Arbeit_.Figur->Sprunggeschwindigkeit > -1.0 &&
                              Arbeit_.Figur->Sprunggeschwindigkeit < 1.0;
    const bool HatWaffe = Arbeit_.Figur->AktuelleWaffe != nullptr;
    for (std::size_t z = 0; z < Zuege_.size() && !Ergebnis_.Gewonnen; ++z) {
      const Zug& Zg = Zuege_[z];
      // A jump that cannot start and a trigger without a weapon change nothing.
      if ((Zg.Springen && !KannSpringen) || (Zg.Feuern && !HatWaffe)) continue;
      Kind_ = Arbeit_;
      Weg Wg{Von, {static_cast<std::uint8_t>(z)}};
      Ziehe(Kind_, Takte + kTakteJeZug, Wg);
    }
    for (int Lauf = 0; Lauf < 2 && !Ergebnis_.Gewonnen; ++Lauf) {
      Kind_ = Arbeit_;
      Weg Wg{Von, {}};
      std::uint8_t Zg = static_cast<std::uint8_t>(Wuerfel_.Naechste(static_cast<std::uint32_t>(Zuege_.size())));
      for (int i = 0; i < 12 && !Ergebnis_.Gewonnen; ++i) {
        if (i > 0 && Wuerfel_.Naechste(4) == 0) {
          Zg = static_cast<std::uint8_t>(Wuerfel_.Naechste(static_cast<std::uint32_t>(Zuege_.size())));
        }
        Wg.Zuege.push_back(Zg);
        if (!Ziehe(Kind_, Takte + kTakteJeZug * static_cast<std::int64_t>(Wg.Zuege.size()), Wg)) break;
      }
    }
  }

  // Plays the last move of `Wg` on `S`; false when the game cannot go on.
  bool Ziehe(Spielstand& S, std::int64_t Takte, const Weg& Wg) {
    const Ausgang A = Spiele(S, Aussen_, Zuege_[Wg.Zuege.back()], &Ergebnis_.Karte);
    ++Ergebnis_.Stand.Zustaende;
    if (A == Ausgang::Sieg) {
      Ergebnis_.Gewonnen = true;
      Ergebnis_.Stand.Entfernung = 0;
      Ergebnis_.Stand.WeitesterX = S.Figur->X + 250;
      Ergebnis_.Stand.WeitesterY = S.Figur->Y;
      Ergebnis_.Zuege = Pfad(Knotenfuer(Wg));
      return false;
    }
    if (A == Ausgang::Ende) return false;
    Besuche(S, Takte, Wg.Von, Wg);
    return true;
  }

  // The moves from the start to node `Index`.
  std::vector<Zug> Pfad(std::int32_t Index) const {
    std::vector<Zug> Zuege;
    for (std::int32_t i = Index; i >= 0; i = Knoten_[static_cast<std::size_t>(i)].Eltern) {
      Zuege.push_back(Zuege_[Knoten_[static_cast<std::size_t>(i)].Zug]);
    }
    std::reverse(Zuege.begin(), Zuege.end());
    return Zuege;
  }

  // How much farther a cell looks each time the search went on from it, in ticks.
  static constexpr double kStrafe = 25.0;

  const Spielstand& Start_;
  Suchwelt& Aussen_;
  const Suchgrenzen& Grenzen_;
  const std::function<void(const Fortschritt&)>& Melde_;
  const std::vector<Zug> Zuege_ = AlleZuege();
  Ziele Ziele_;
  Wuerfel Wuerfel_;
  std::size_t MaxZellen_ = 0;
  std::vector<std::unique_ptr<Spielstand>> Zustaende_;
  std::vector<std::uint32_t> Frei_;
  std::vector<Zelle> Zellen_;
  std::unordered_map<std::uint64_t, std::uint32_t> Index_;
  std::priority_queue<Wahl> Warteschlange_;
  std::vector<Knoten> Knoten_;
  Spielstand Arbeit_, Kind_;
  Suchergebnis Ergebnis_;
};

}  // namespace

void Erkundet::Markiere(std::int64_t X, std::int64_t Y) {
  if (Zellen.empty() || X < LinksX || Y > ObenY) return;
  const std::int64_t Spalte = (X - LinksX) / kZelle, Zeile = (ObenY - Y) / kZelle;
  if (Spalte >= Spalten || Zeile >= Zeilen) return;
  Zellen[static_cast<std::size_t>(Zeile * Spalten + Spalte)] = true;
}

Suchergebnis Suche(const Spielstand& Start, Suchwelt& Welt, const Suchgrenzen& Grenzen,
                   const std::function<void(const Fortschritt&)>& Melde) {
  return Sucher(Start, Welt, Grenzen, Melde).Laufe();
}

std::int64_t Zielentfernung(const Spielstand& S) {
  const auto A = Ziele(S).Naechster(*S.Figur);
  return A ? A->Summe() : -1;
}

Skript Eingaben(const Spielstand& Start, Suchwelt& Welt, const std::vector<Zug>& Zuege) {
  Skript Ergebnis;
  Spielstand S = Start;
  for (const Zug& Z : Zuege) {
    const std::vector<platform::InputEvent> Neu = Wechsel(S, Z);
    Ergebnis.Ereignisse.insert(Ergebnis.Ereignisse.end(), Neu.begin(), Neu.end());
    const Ausgang A = Spiele(S, Welt, Z, nullptr);
    if (A == Ausgang::Sieg) {
      Ergebnis.Siegzeit = S.Lauf.now;
      break;
    }
    if (A == Ausgang::Ende) break;
  }
  return Ergebnis;
}

}  // namespace loeser
