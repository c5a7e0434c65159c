/*
 * Describes the state of a game as JSON, as a line of text for the trace or as a tree of values.
 * The field functions are templates over their target and only call Feld, Objekt, Liste, Element
 * and Wert on it, so both forms get the same fields in the same order. Spurzeile wraps the form's
 * state in time, tick and events, Zustand adds what the window shows, and Spielstandsfelder needs
 * no form at all. A Spur calls this after each game tick and once more at the end. A field added
 * to one of the templates therefore shows up in every output built on it.
 */
#include "shell/Spur.h"

#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "combat/uSchuss.h"
#include "objects/uBewegtesHinderniss.h"
#include "objects/uHandWaffe.h"
#include "objects/uMunition.h"
#include "objects/uRespawn.h"
#include "objects/uSchluessel.h"
#include "objects/uTeleporter.h"
#include "objects/uTuer.h"
#include "objects/uZwirk.h"
#include "platform/Error.h"
#include "shell/Spielstand.h"
#include "shell/uMain.h"

using Json = nlohmann::ordered_json;

namespace {

// Builds a tree of JSON values from the same calls that JsonZeile writes as text.
class JsonBaum {
 public:
  // Wurzel must already be a JSON object and has to outlive the tree, which keeps only its
  // address.
  explicit JsonBaum(Json& Wurzel) : Stapel_{&Wurzel} {}

  // Writes into the innermost open object. The ordered JSON type keeps fields in the order they
  // are first written; a name written twice keeps its place and takes the later value.
  template <class T>
  void Feld(std::string_view Name, const T& Wert) {
    (*Stapel_.back())[std::string(Name)] = Wert;
  }
  template <class F>
  void Objekt(std::string_view Name, F&& Inhalt) {
    // The empty object is stored before it is filled, so that content which writes nothing still
    // gives {} and not null.
    Fuelle((*Stapel_.back())[std::string(Name)] = Json::object(), Inhalt);
  }
  template <class F>
  void Liste(std::string_view Name, F&& Inhalt) {
    Fuelle((*Stapel_.back())[std::string(Name)] = Json::array(), Inhalt);
  }
  // Appends an object to the innermost open list and fills it in place. It must be called directly
  // inside a Liste, since only an array can be appended to.
  template <class F>
  void Element(F&& Inhalt) {
    Stapel_.back()->push_back(Json::object());
    Fuelle(Stapel_.back()->back(), Inhalt);
  }
  template <class T>
  void Wert(const T& Wert) {
    Stapel_.back()->push_back(Wert);
  }

 private:
  // Makes Ziel the innermost value while Inhalt runs. Inhalt is called at once and not kept, so
  // the callers' lambdas may capture by reference.
  template <class F>
  void Fuelle(Json& Ziel, F& Inhalt) {
    Stapel_.push_back(&Ziel);
    Inhalt();
    Stapel_.pop_back();
  }

  // The path from the root to the value being filled. Only the last one may grow: adding to an
  // outer container while an inner one is open could move its children in memory and leave the
  // pointers here dangling.
  std::vector<Json*> Stapel_;
};

// The game state, once for both: every function below writes to A, a
// JsonZeile or a JsonBaum.

template <class A>
void Kasten(A& Aus, const TMap& Ding) {
  Aus.Feld("Klasse", Ding.Klasse());
  Aus.Feld("X", Ding.X);
  Aus.Feld("Y", Ding.Y);
  Aus.Feld("Breite", Ding.Breite);
  Aus.Feld("Hoehe", Ding.Hoehe);
  Aus.Feld("Bild", Ding.BildAktuell);
}

// The pointer is only compared, never followed. No partner, or one that is not in the list, gives
// -1.
int IndexIn(const Spielstand& S, const TTeleporter* Teleporter) {
  for (std::size_t i = 0; i < S.Objekte.size(); ++i) {
    if (S.Objekte[i].get() == Teleporter) return static_cast<int>(i);
  }
  return -1;
}

// The classes whose objects carry fields of their own; a class may be several
// (a door is an obstacle).
enum Art : unsigned {
  // One bit for each class, so that the kinds of one object can be combined: a door has
  // kHinderniss and kTuer, 16 + 64 = 80.
  kRespawn = 1u << 0,
  kSchluessel = 1u << 1,
  kZwirk = 1u << 2,
  kHandWaffe = 1u << 3,
  kHinderniss = 1u << 4,
  kBewegtesHinderniss = 1u << 5,
  kTuer = 1u << 6,
  kTeleporter = 1u << 7,
  kSchuss = 1u << 8,
  kMunition = 1u << 9,
};

// Which of them the object is. The class tree is searched once per class of
// object; a trace line asks it for every object.
unsigned Arten(const TNichtLebende& Ding) {
  // Shared by all calls and filled as new classes turn up, one entry per exact class and not per
  // object. There is no lock, so calls must not overlap between threads.
  static std::vector<std::pair<const std::type_info*, unsigned>> Bekannt;
  const std::type_info* Klasse = &typeid(Ding);
  for (const auto& [K, A] : Bekannt) {
    if (K == Klasse) return A;
  }
  // Only whether the cast succeeded matters; the pointer itself is not used.
  const auto Ist = [&](auto* Ziel, unsigned Bit) { return Ziel != nullptr ? Bit : 0u; };
  const unsigned A = Ist(dynamic_cast<const TRespawn*>(&Ding), kRespawn) |
                     Ist(dynamic_cast<const TSchluessel*>(&Ding), kSchluessel) |
                     Ist(dynamic_cast<const TZwirk*>(&Ding), kZwirk) |
                     Ist(dynamic_cast<const THandWaffe*>(&Ding), kHandWaffe) |
                     Ist(dynamic_cast<const THinderniss*>(&Ding), kHinderniss) |
                     Ist(dynamic_cast<const TBewegtesHinderniss*>(&Ding), kBewegtesHinderniss) |
                     Ist(dynamic_cast<const TTuer*>(&Ding), kTuer) |
                     Ist(dynamic_cast<const TTeleporter*>(&Ding), kTeleporter) |
                     Ist(dynamic_cast<const TSchuss*>(&Ding), kSchuss) |
                     Ist(dynamic_cast<const TMunition*>(&Ding), kMunition);
  // Classes without any bit are entered too, with 0, so their casts are not repeated either.
  Bekannt.emplace_back(Klasse, A);
  return A;
}

// The blocks below are separate tests, not an else chain: a door first writes Toedlich and Nr as
// an obstacle, then its own fields. The static casts rest on the bits that Arten found with
// dynamic_cast, so a block may only cast to the class of the bit it tests.
template <class A>
void Objekt(A& Aus, const Spielstand& S, const TNichtLebende& Ding) {
  Kasten(Aus, Ding);
  const unsigned Ist = Arten(Ding);
  if (Ist & kRespawn) Aus.Feld("Aktiviert", static_cast<const TRespawn&>(Ding).Aktiviert);
  if (Ist & kSchluessel) {
    Aus.Feld("SchluesselNr", static_cast<const TSchluessel&>(Ding).SchluesselNr);
  }
  if (Ist & kZwirk) Aus.Feld("Punkte", static_cast<const TZwirk&>(Ding).Punkte);
  if (Ist & kHandWaffe) {
    const auto& W = static_cast<const THandWaffe&>(Ding);
    Aus.Feld("WaffenName", W.WaffenName);
    Aus.Feld("Schuesse", W.Schuesse);
    Aus.Feld("MaxSchuesse", W.MaxSchuesse);
    Aus.Feld("Schaden", W.Schaden);
    Aus.Feld("Nachladezeit", W.Nachladezeit);
  }
  if (Ist & kHinderniss) {
    const auto& H = static_cast<const THinderniss&>(Ding);
    Aus.Feld("Toedlich", H.Toedlich);
    Aus.Feld("Nr", H.Nr);
  }
  if (Ist & kBewegtesHinderniss) {
    const auto& P = static_cast<const TBewegtesHinderniss&>(Ding);
    Aus.Feld("XMin", P.XMin);
    Aus.Feld("XMax", P.XMax);
    Aus.Feld("YMin", P.YMin);
    Aus.Feld("YMax", P.YMax);
    Aus.Feld("XGeschwindigkeit", P.XGeschwindigkeit);
    Aus.Feld("YGeschwindigkeit", P.YGeschwindigkeit);
  }
  if (Ist & kTuer) {
    const auto& T = static_cast<const TTuer&>(Ding);
    Aus.Feld("Offen", T.Offen);
    Aus.Feld("SchluesselNr", T.SchluesselNr);
    Aus.Feld("TuerNr", T.TuerNr);
    Aus.Feld("BildOffen", T.BildOffen);
  }
  if (Ist & kTeleporter) {
    const auto& T = static_cast<const TTeleporter&>(Ding);
    Aus.Feld("PaarNr", T.PaarNr);
    // An address would differ from run to run, so the partner is written as its index in Objekte:
    // 7 for the partner at Objekte[7], null when there is none.
    if (const int Partner = IndexIn(S, T.Partner); Partner >= 0) {
      Aus.Feld("Partner", Partner);
    } else {
      Aus.Feld("Partner", nullptr);
    }
  }
  if (Ist & kSchuss) {
    const auto& Schuss = static_cast<const TSchuss&>(Ding);
    Aus.Feld("Schaden", Schuss.Schaden);
    Aus.Feld("StartX", Schuss.StartX);
    Aus.Feld("Geschwindigkeit", Schuss.Geschwindigkeit);
  }
  if (Ist & kMunition) {
    const auto& M = static_cast<const TMunition&>(Ding);
    Aus.Feld("Schuesse", M.Schuesse);
    Aus.Feld("WaffenName", M.WaffenName);
  }
}

template <class A>
void Gegner(A& Aus, const TGegner& G) {
  Kasten(Aus, G);
  Aus.Feld("Lebenspunkte", G.Lebenspunkte);
  Aus.Feld("Laufgeschwindigkeit", G.Laufgeschwindigkeit);
  Aus.Feld("Sprunggeschwindigkeit", G.Sprunggeschwindigkeit);
  Aus.Feld("Art", G.Art);
  Aus.Feld("BildName", G.BildName);
  Aus.Feld("Bereit", G.Bereit);
}

// A weapon the figure carries does not go through Kasten: it is written without class and
// position.
template <class A>
void Waffe(A& Aus, const TWaffe& W) {
  Aus.Feld("WaffenName", W.WaffenName);
  Aus.Feld("UebrigeSchuesse", W.UebrigeSchuesse);
  Aus.Feld("MaxSchuesse", W.MaxSchuesse);
  Aus.Feld("Schaden", W.Schaden);
  Aus.Feld("Nachladezeit", W.Nachladezeit);
  Aus.Feld("Bereit", W.Bereit);
  Aus.Feld("Breite", W.Breite);
  Aus.Feld("Hoehe", W.Hoehe);
  Aus.Feld("Bild", W.BildAktuell);
}

template <class A>
void FigurZustand(A& Aus, const Spielstand& S) {
  const std::unique_ptr<TFigur>& Figur = S.Figur;
  // A state that was reset has no figure. The field is still written, as null, so that a reader
  // finds the name in each line.
  if (Figur == nullptr) {
    Aus.Feld("Figur", nullptr);
    return;
  }
  Aus.Objekt("Figur", [&] {
    Aus.Feld("X", Figur->X);
    Aus.Feld("Y", Figur->Y);
    Aus.Feld("Breite", Figur->Breite);
    Aus.Feld("Hoehe", Figur->Hoehe);
    Aus.Feld("Lebenspunkte", Figur->Lebenspunkte);
    Aus.Feld("AnzLeben", Figur->AnzLeben);
    Aus.Feld("MBAnzahl", Figur->MBAnzahl);
    Aus.Feld("Richtung", Figur->Richtung);
    Aus.Feld("Unverwundbar", Figur->Unverwundbar);
    Aus.Feld("Sprunggeschwindigkeit", Figur->Sprunggeschwindigkeit);
    Aus.Feld("Bild", Figur->BildAktuell);
    Aus.Liste("Schluessel", [&] {
      for (const int Nr : Figur->Schluessel) Aus.Wert(Nr);
    });
    // Null stands for no weapon in hand, which is what key 1 selects; the weapons carried are
    // listed below all the same.
    if (Figur->AktuelleWaffe != nullptr) {
      Aus.Feld("AktuelleWaffe", Figur->AktuelleWaffe->WaffenName);
    } else {
      Aus.Feld("AktuelleWaffe", nullptr);
    }
    Aus.Liste("Waffen", [&] {
      for (const auto& W : Figur->Waffen) Aus.Element([&] { Waffe(Aus, *W); });
    });
  });
}

// The game's own state: everything but what the window shows of it.
template <class A>
void Spielstandsfelder(A& Aus, const Spielstand& S) {
  // Equal output does not prove equal states: the times at which the timers are due, the keys, the
  // random stream and LevelBereit are left out.
  FigurZustand(Aus, S);
  Aus.Feld("Zeit", S.Zeit);
  Aus.Feld("Weltboden", S.Weltboden);
  Aus.Feld("DeltaX", S.DeltaX);
  Aus.Feld("DeltaY", S.DeltaY);
  Aus.Feld("AltX", S.AltX);
  Aus.Feld("AltY", S.AltY);
  Aus.Feld("AnzSchuesse", S.AnzSchuesse);
  Aus.Feld("Bodenhoehe", S.Bodenhoehe);
  Aus.Feld("BodenLinks", S.BodenLinks);
  Aus.Feld("BodenRechts", S.BodenRechts);
  Aus.Feld("PlattformNr", S.PlattformNr);
  Aus.Feld("MenueAktiv", S.MenueAktiv);
  Aus.Feld("NeuLaden", S.NeuLaden);
  Aus.Feld("Gewonnen", S.Gewonnen);
  Aus.Feld("MapDatei", S.MapDatei);
  Aus.Feld("Zufallszahl", S.Zufallszahl);
  Aus.Liste("Objekte", [&] {
    for (const auto& O : S.Objekte) Aus.Element([&] { Objekt(Aus, S, *O); });
  });
  Aus.Liste("GegnerListe", [&] {
    for (const auto& G : S.GegnerListe) Aus.Element([&] { Gegner(Aus, *G); });
  });
  Aus.Objekt("Timer", [&] {
    // Driven by the table of timers, so a timer entered there appears here without further change,
    // in the table's order.
    for (const Zeitgebername& T : kZeitgeber) {
      Aus.Objekt(T.Name, [&] {
        Aus.Feld("Enabled", (S.Timer.*T.Timer).enabled);
        Aus.Feld("Interval", (S.Timer.*T.Timer).interval);
      });
    }
  });
}

template <class A>
void Zustand(A& Aus, TForm1& Form) {
  // The game's own fields come first and the window's follow, so the front part matches what a
  // bare Spielstand gives.
  Spielstandsfelder(Aus, Form.Stand);
  Aus.Objekt("Labels", [&] {
    Aus.Feld("lblMB", Form.lblMB.caption);
    Aus.Feld("lblLebenspunkte", Form.lblLebenspunkte.caption);
    Aus.Feld("lblAnzLeben", Form.lblAnzLeben.caption);
    Aus.Feld("lblWaffen", Form.lblWaffen.caption);
    Aus.Feld("lblAktuelleWaffe", Form.lblAktuelleWaffe.caption);
    Aus.Feld("lblUnverwundbar", Form.lblUnverwundbar.caption);
    Aus.Feld("lblUebrige", Form.lblUebrige.caption);
  });
  Aus.Feld("chMusik", Form.chMusik.checked);
}

// One line of the trace: when, which tick, the state and what happened.
template <class A>
void Spurzeile(A& Aus, TForm1& Form, std::int64_t Takt, bool Final,
               const std::vector<std::string>& Ereignisse) {
  Aus.Feld("t", Form.App.Clock().Now());
  Aus.Feld("tick", Takt);
  // Written only in the closing line; the tick lines lack the field instead of carrying false.
  if (Final) Aus.Feld("final", true);
  Zustand(Aus, Form);
  Aus.Liste("Events", [&] {
    for (const std::string& E : Ereignisse) Aus.Wert(E);
  });
}

}  // namespace

// The state alone, with labels and music switch but without time, tick or events.
Json Spielzustand(TForm1& Form) {
  Json Wurzel = Json::object();
  JsonBaum Baum(Wurzel);
  Zustand(Baum, Form);
  return Wurzel;
}

// For a state without a form, so Labels and chMusik are missing from the result.
Json Spielzustand(const Spielstand& S) {
  Json Wurzel = Json::object();
  JsonBaum Baum(Wurzel);
  Spielstandsfelder(Baum, S);
  return Wurzel;
}

// Builds the trace line by way of the tree. It runs the same Spurzeile as Spur::Schreibe, which
// makes the two texts comparable.
std::string SpurzeileAlsBaum(TForm1& Form, std::int64_t Takt, bool Final,
                             const std::vector<std::string>& Ereignisse) {
  Json Wurzel = Json::object();
  JsonBaum Baum(Wurzel);
  Spurzeile(Baum, Form, Takt, Final, Ereignisse);
  // An indent of -1 keeps everything on one line. Bytes that are not valid UTF-8 are replaced; the
  // default handler would throw on them.
  return Wurzel.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Counts before writing, so the line carries the number of the tick just played.
void Spur::NachSpieltakt() {
  ++Spieltakte_;
  Schreibe(false);
}

// Does not count: the closing line repeats the number of the last tick and is told apart by
// "final".
void Spur::Schluss() { Schreibe(true); }

void Spur::Schreibe(bool Final) {
  const std::vector<std::string> Ereignisse = Form_.App.Log().Take();
  const std::string& Text =
      Text_.Zeile([&] { Spurzeile(Text_, Form_, Spieltakte_, Final, Ereignisse); });
  // Written by length and ended with a plain newline, which does not force a flush after each tick
  // as std::endl would.
  Ausgabe_.write(Text.data(), static_cast<std::streamsize>(Text.size()));
  Ausgabe_.put('\n');
}

// For "-" no file is opened. Any other name is opened at once, so a path that cannot be written
// fails here and not in the middle of a run.
SpurZiel::SpurZiel(const std::string& Name) {
  if (Name == "-") return;
  Datei_.open(Name);
  if (!Datei_) throw platform::FileError("cannot write the trace " + Name);
}
