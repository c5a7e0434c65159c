/*
 * Turns the events of the editor's window into commands on the level. An event passes a row of
 * takers, from the picture chooser and the form over open questions to the pending placement or
 * fill, and what none of them takes is handed to E_. Commands that need a value store a callback
 * with Frage(), and a later Answer event runs it. Changes go through E_.Befehl or S_.Tue, and the
 * messages of success follow only when those report that the change was made.
 */
#include "editor/Oberflaeche.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <tuple>

#include "editor/Felder.h"
#include "editor/Figur.h"
#include "editor/Marken.h"
#include "platform/Error.h"
#include "shell/LevelFehler.h"

namespace editor {

using platform::EditorEvent;
using platform::EditorKey;
namespace M = Masse;
namespace fs = std::filesystem;

namespace {

// The height of a text row, shared by the buttons, the field rows, the problem lines and the
// number labels: the hit tests divide by it or add it, so a change moves them together.
constexpr int kZeile = platform::kEditorLine;
// How wide a number label is taken to be for a click, per character.
constexpr int kZeichenbreite = 7;

// The answer to a try at setting the number of a type 14 door, whose label has a fixed 5 instead
// of a value from field 8.
constexpr const char* kTuer5 =
    "a door for key 5 (type 14) always opens with key 5; make it a door (Typ=17) to choose";

// Type 14 is left out although it has a number label: its 5 is not read from a field, so there is
// nothing to set. Callers answer with kTuer5 for it.
bool HatSchluesselNr(const Objekt& O) { return O.Typ() == 11 || O.Typ() == 17; }

}  // namespace

// Built at the first call and kept until the program ends, so the reference stays valid. The keys
// are written out by hand: one changed in Ereignis() or Taste() has to be changed here as well.
const std::vector<std::string>& Oberflaeche::Hilfe() {
  static const std::vector<std::string> Zeilen = {
      "Mouse",
      "  click an object: select it; Shift+click: add or remove it",
      "  drag a selected object: move the selection on the grid (Alt: by pixels)",
      "  drag from an empty place: select what the box touches",
      "  white square at the corner: resize; yellow squares: a platform's path",
      "  right button drag: move the view; wheel: scroll; Ctrl+wheel: zoom",
      "  palette cell, then a click in the view: place that type there (its picture",
      "    follows the pointer on the grid; Esc cancels)",
      "  blue square in a selected teleporter: drag it onto another teleporter to link them",
      "    (the later line leads to the earlier one)",
      "  number over a key or door: click to set it; wheel over it: count up or down",
      "  property row: set the field (true/false rows switch at once; a picture row: choose it)",
      "  below the rows: the next picture of bilder/ (Shift: the one before)",
      "  strip below the view: show that part of the level",
      "  problem line: select its object",
      "Keys",
      "  Tab / Shift+Tab: next / previous object; O: every object in file order, to find one; Esc: none",
      "  arrows: move the selection 1 px (Shift: a grid step), or scroll",
      "  Delete: remove; Ctrl+Z undo; Ctrl+Y or Ctrl+Shift+Z redo",
      "  Ctrl+C, Ctrl+X, Ctrl+V: copy, cut, paste at the pointer (on the grid)",
      "  Ctrl+D: duplicate right beside the selection (again and again: a row)",
      "  F, then a drag in the view: fill the box with the palette's type or the selection",
      "  Ctrl+A: select all; T: all objects of the selected types",
      "  N: place a type by its number at the pointer; P: choose a type, then the arrows",
      "    move it, Return places it, Esc cancels",
      "  Return: a form with all the selection's fields (Tab, Shift+Tab or a click: another field;",
      "    Return applies all as one step, Esc leaves); I: choose the picture from those that fit",
      "    (nothing selected: the background; typing filters, arrows or a click choose, Return takes it)",
      "  E: set a field (NAME=VALUE); G: grid step; plus / minus: zoom",
      "  K: the number of the selected keys and doors; L: link two selected teleporters",
      "  Home / End: the start / the goal; C: the next checkpoint; F8: the next problem; Z: the whole level",
      "  PageUp / PageDown: scroll by a view (Ctrl: the selection a line earlier / later in the file)",
      "  B / Shift+B: the next / the previous picture of bilder/ as the background",
      "  F5: play from the start; Shift+F5: stand at the pointer; F5 in the game: back",
      "  R: record the last test run from the start as the level's run (NAME.run)",
      "  F6: play the winning run the search found (F6 in the game: back); W: keep it as NAME.run",
      "  Ctrl+S: save; Ctrl+Q: close; Ctrl+N: a new level; Ctrl+O: open another (both ask to save)",
      "  J: the figure and its jump at the pointer; a yes/no question: Y, N or a click",
      "  F2: play the level in the game (F2 there comes back); F11: fullscreen; F12: screenshot; "
      "F1: this help",
  };
  return Zeilen;
}

// The callback holds this object's address, so the object has to stay in its place as long as E_
// may report through it.
Oberflaeche::Oberflaeche(Sitzung& S, Palette& P) : S_(S), P_(P), E_(S) {
  E_.Meldung = [this](const std::string& Text) { Melde(Text); };
}

// Keeps the last 50 messages: the 51st pushes out the oldest. The Meldung callback is optional and
// gets the text as well.
void Oberflaeche::Melde(const std::string& Text) {
  Meldungen_.push_back(Text);
  if (Meldungen_.size() > 50) Meldungen_.erase(Meldungen_.begin());
  if (Meldung) Meldung(Text);
}

// The text being typed belongs to the form while one is open, but the picture chooser may lie over
// the form and then uses Getippt_, as questions do.
std::string& Oberflaeche::Getippt() {
  return Formular_ && !Bildwahl_ ? Formular_->Getippt() : Getippt_;
}

// True while the keyboard is to give text. A yes/no question is left out, because JaNeinAntwort()
// needs Y, N and Esc to arrive as keys.
bool Oberflaeche::Tippen() const {
  return Formular_ || Bildwahl_ || Liste_ || (Frage().has_value() && !JaNein());
}

// A question of this class hides one of E_; Ereignis() gives the answer in the same order.
std::optional<std::string> Oberflaeche::Frage() const {
  if (Frage_) return Frage_->Text;
  return E_.Frage();
}

// A question still open is replaced, and its callback is dropped without being called.
void Oberflaeche::Frage(std::string Text, std::function<void(const std::string&)> Antwort,
                        bool JaNein) {
  Frage_ = Frage_t{std::move(Text), std::move(Antwort), JaNein};
}

// A question that comes from E_ counts as yes/no; one of this class says so itself through its
// flag.
bool Oberflaeche::JaNein() const {
  return Frage_ ? Frage_->JaNein : E_.Frage().has_value();
}

// The first entry means yes and the second no, as JaNeinAntwort() reads them by index. Yes covers
// x from 68 to 167 and No from 178 to 277, so the ten pixels between them answer nothing.
std::array<std::array<int, 4>, 2> Oberflaeche::Knoepfe() {
  // In the question's box (see ZeichneFrage): x, y, width, height.
  return {{{68, 200 + 6 + kZeile + 2, 100, kZeile + 6}, {178, 200 + 6 + kZeile + 2, 100, kZeile + 6}}};
}

// Translates a key or a click into an Answer or Cancel event and sends that through Ereignis()
// again, so this class's questions and those of E_ are answered on the same path. It cannot loop:
// Ereignis() takes both kinds before it gets to this call.
bool Oberflaeche::JaNeinAntwort(const EditorEvent& E) {
  using Kind = EditorEvent::Kind;
  std::optional<std::string> Antwort;
  bool Abbrechen = false;
  if (E.kind == Kind::KeyDown || E.kind == Kind::KeyTap) {
    if (E.key == EditorKey::Y) Antwort = "yes";
    if (E.key == EditorKey::N) Antwort = "no";
    Abbrechen = E.key == EditorKey::Esc;
  } else if ((E.kind == Kind::Click || E.kind == Kind::Press) &&
             E.button == platform::MouseButton::Left) {
    const auto K = Knoepfe();
    for (std::size_t i = 0; i < K.size(); ++i) {
      if (E.x >= K[i][0] && E.x < K[i][0] + K[i][2] && E.y >= K[i][1] && E.y < K[i][1] + K[i][3]) {
        Antwort = i == 0 ? "yes" : "no";
      }
    }
  } else {
    // Moves, the wheel and keys going up are no answers; Ereignis() decides what becomes of them.
    return false;
  }
  if (!Antwort && !Abbrechen) return true;  // nothing else is taken meanwhile
  EditorEvent A = E;
  A.kind = Antwort ? Kind::Answer : Kind::Cancel;
  A.text = Antwort.value_or("");
  Ereignis(A);
  return true;
}

// The order of the tests is the precedence, and a return means the event is used up. A new mode
// has to be put before those it should win against.
void Oberflaeche::Ereignis(const EditorEvent& E) {
  using Kind = EditorEvent::Kind;
  // The picture chooser may lie over the form.
  if (Bildwahlereignis(E) || Formularereignis(E)) return;
  if (E.kind == Kind::Type) {
    Getippt_ = E.text;
    return;
  }
  if (Frage_ && (E.kind == Kind::Answer || E.kind == Kind::Cancel)) {
    // The question is taken out and closed before its callback runs, because the callback may ask
    // the next one: that would otherwise overwrite the function being run, or be cleared right
    // afterwards. Getippt_ is emptied before it for the same reason.
    const Frage_t F = std::move(*Frage_);
    Frage_.reset();
    const std::string Text = E.kind == Kind::Answer ? E.text : std::string();
    Getippt_.clear();
    if (E.kind == Kind::Answer) F.Antwort(Text);
    return;
  }
  if (Listenereignis(E)) return;
  if (E.kind == Kind::Answer || E.kind == Kind::Cancel) {
    Getippt_.clear();
    return E_.Ereignis(E);
  }
  // Tested before the open questions, so closing the window is still noticed while one of them
  // waits.
  if (E.kind == Kind::Close) return Verlassen(false);
  if (JaNein() && JaNeinAntwort(E)) return;
  // A question waits for its answer; keys still go up meanwhile.
  if (Frage_) return E.kind == Kind::KeyUp ? E_.Ereignis(E) : void();
  if (E_.Frage()) return;
  switch (E.kind) {
    case Kind::KeyDown:
    case Kind::KeyTap: {
      const bool Strg = E_.Gehalten(EditorKey::Ctrl);
      // Each key named here has its case in Taste(); one without a case would be swallowed there.
      // With Ctrl held none of them counts, so Ctrl+N and Ctrl+O reach their own lines below and
      // Ctrl+C goes on to E_.
      const bool Eigene = !Strg && (E.key == EditorKey::F1 || E.key == EditorKey::F2 ||
                                    E.key == EditorKey::F5 ||
                                    E.key == EditorKey::F8 || E.key == EditorKey::N ||
                                    E.key == EditorKey::E || E.key == EditorKey::T ||
                                    E.key == EditorKey::G || E.key == EditorKey::C ||
                                    E.key == EditorKey::R || E.key == EditorKey::K ||
                                    E.key == EditorKey::L || E.key == EditorKey::P ||
                                    E.key == EditorKey::F || E.key == EditorKey::J ||
                                    E.key == EditorKey::B || E.key == EditorKey::F6 ||
                                    E.key == EditorKey::W || E.key == EditorKey::Return ||
                                    E.key == EditorKey::I || E.key == EditorKey::O);
      // Comes before the placement and the fill, so Esc closes the help first and leaves a chosen
      // type waiting.
      if (Hilfe_ && (E.key == EditorKey::Esc || E.key == EditorKey::F1)) {
        Hilfe_ = false;
        return;
      }
      // Has to come before the editor's own keys: while a type waits, Return places it instead of
      // opening the form.
      if (!Strg && Platzierungstaste(E.key)) return;
      if (Fuellstueck_ && E.key == EditorKey::Esc) {
        Fuellstueck_.reset();
        Fuellanfang_.reset();
        return Melde("nothing filled");
      }
      if (Eigene) {
        // A key held down repeats its going down: one press is one action.
        if (E.kind == Kind::KeyDown && E_.Gehalten(E.key)) return;
        Taste(E.key);
        // Held until it comes up, also when a test run came back meanwhile:
        // the key that ended the run comes up late, or repeats, here.
        if (E.kind == Kind::KeyDown) E_.Halte(E.key);
        return;
      }
      if (Strg && E.key == EditorKey::Q) return Verlassen(false);
      if (Strg && E.key == EditorKey::O) return ZeigeLevelwahl();
      if (Strg && E.key == EditorKey::N) return FrageNeuenLevel();
      if (Strg && (E.key == EditorKey::PageUp || E.key == EditorKey::PageDown)) {
        return Umreihen(E.key == EditorKey::PageUp ? -1 : 1);
      }
      break;
    }
    case Kind::Move:
    case Kind::Drag:
    case Kind::Press:
    case Kind::Release:
    case Kind::Click:
      // A waiting fill gets the mouse first, so a drag in the view spans its box and does not
      // reach E_ as a drag of the selection.
      if (Fuellereignis(E)) return;
      if (E.kind != Kind::Press && E.kind != Kind::Click) break;
      // The panels, the strip and the problems are the window's; a click in the
      // view places the palette's type while one is chosen.
      if (!E_.Sicht().Zeigt(E.x, E.y) || (Gewaehlt_ && E.button == platform::MouseButton::Left)) {
        return Druecken(E);
      }
      if (const auto Id = Schild(E.x, E.y); Id && E.button == platform::MouseButton::Left) {
        // FrageNummer() works on the selection, so the object under the label is selected first.
        E_.Waehle({*Id});
        return FrageNummer();
      }
      break;
    case Kind::Wheel:
      // The label is looked up at the pointer position E_ knows. With Ctrl held the wheel is left
      // to E_, also over a label.
      if (const auto Id = Schild(E_.Maus().first, E_.Maus().second);
          Id && !E_.Gehalten(EditorKey::Ctrl)) {
        return Zaehle(*Id, E.steps);
      }
      break;
    default: break;
  }
  E_.Ereignis(E);
}

// The end is only marked inside the callback given to ErstSpeichern(), so this call alone does not
// promise that the editor closes. Spiel is captured by value, since the callback may run after
// this call has returned.
void Oberflaeche::Verlassen(bool Spiel) {
  ErstSpeichern("left without saving; the autosave keeps the changes", [this, Spiel] {
    Beendet_ = true;
    ZumSpiel_ = Spiel;
  });
}

// Cases that need a value only open a question here; their work happens in the callback, at a
// later event, and uses the selection and the pointer as they are then.
void Oberflaeche::Taste(EditorKey K) {
  const Leveldokument& D = S_.Dokument();
  switch (K) {
    case EditorKey::F1: Hilfe_ = !Hilfe_; return;
    case EditorKey::F2: return Verlassen(true);
    case EditorKey::F5: return Teste(E_.Gehalten(EditorKey::Shift));
    case EditorKey::F8: return NaechstesProblem();
    case EditorKey::C: return Springe(10);
    case EditorKey::R: return Aufnehmen();
    case EditorKey::F6: return SpieleGefundenen();
    case EditorKey::W: return BehalteGefundenen();
    case EditorKey::O: return ZeigeObjektliste();
    case EditorKey::N:
      return Frage("place which type at the pointer? (1 to 18)", [this](const std::string& A) {
        int Typ = 0;
        try {
          // stoi throws for empty text, for letters and for a number too large. Typ then stays 0,
          // which the range check refuses with the same message as a wrong number.
          Typ = std::stoi(A);
        } catch (const std::exception&) {
        }
        if (Typ < 1 || Typ > kTypen) return Melde("no type " + A + "; the types are 1 to 18");
        const auto [X, Y] = E_.Rasterpunkt(E_.Maus().first, E_.Maus().second);
        Platziere(Typ, X, Y);
      });
    case EditorKey::E:
      if (E_.Auswahl().empty()) return Melde("select an object first");
      return Frage("set which field? (NAME=VALUE, e.g. X=120)", [this](const std::string& A) {
        // Split at the first equals sign: "X=120" gives the field X and the value 120, and a
        // further sign would belong to the value.
        const auto Gleich = A.find('=');
        if (Gleich == std::string::npos) return Melde("write NAME=VALUE, e.g. X=120");
        Setze(A.substr(0, Gleich), A.substr(Gleich + 1));
      });
    case EditorKey::G:
      return Frage("grid step in pixels? (now " + std::to_string(E_.Raster()) + ")",
                   [this](const std::string& A) {
                     int Schritt = 0;
                     try {
                       Schritt = std::stoi(A);
                     } catch (const std::exception&) {
                     }
                     // Also catches text that is no number, which leaves Schritt at 0.
                     // Platzierungstaste() multiplies the step by the zoom, so it has to stay
                     // positive.
                     if (Schritt < 1) return Melde("the grid step is a whole number from 1");
                     E_.SetzeRaster(Schritt);
                     Melde("grid step " + std::to_string(Schritt));
                   });
    case EditorKey::K: return FrageNummer();
    case EditorKey::F: return WaehleFuellstueck();
    case EditorKey::B: return NaechsterHintergrund(E_.Gehalten(EditorKey::Shift));
    case EditorKey::Return:
      if (E_.Auswahl().empty()) return Melde("select an object first: Return edits its fields");
      return OeffneFormular(0);
    case EditorKey::I: return OeffneBildwahl(E_.Auswahl().empty());
    case EditorKey::J:
      Reichweite_ = !Reichweite_;
      return Melde(Reichweite_ ? "the figure and its jump follow the pointer; J again hides them"
                               : "the jump is hidden");
    case EditorKey::L:
      if (E_.Auswahl().size() != 2) return Melde("select two teleporters (Shift+click) to link them");
      E_.Verbinde(E_.Auswahl()[0], E_.Auswahl()[1]);
      return;
    case EditorKey::P:
      return Frage("place which type? (1 to 18; Return or a click places it)",
                   [this](const std::string& A) {
                     int Typ = 0;
                     try {
                       Typ = std::stoi(A);
                     } catch (const std::exception&) {
                     }
                     if (Typ < 1 || Typ > kTypen) {
                       return Melde("no type " + A + "; the types are 1 to 18");
                     }
                     // Nothing is placed yet: Gewaehlt_ waits until Platzierungstaste() sees
                     // Return or Druecken() gets a click in the view.
                     Gewaehlt_ = Typ;
                     Melde("Return or a click in the view places " + EinTyp(Typ) +
                           "; Esc cancels");
                   });
    case EditorKey::T: {
      // A type may be listed several times when several selected objects share it; that does no
      // harm, since below it only matters whether it occurs. With nothing selected the list is
      // empty and so is the new selection.
      std::vector<int> Typen;
      for (const auto Id : E_.Auswahl()) {
        if (const auto I = D.Index(Id)) Typen.push_back(D[*I].Typ());
      }
      Ids Alle;
      for (const Objekt& O : D.Objekte()) {
        if (std::count(Typen.begin(), Typen.end(), O.Typ()) > 0) Alle.push_back(O.Id);
      }
      E_.Waehle(std::move(Alle));
      return;
    }
    default: return;
  }
}

// Sets the field on the whole selection in one command.
void Oberflaeche::Setze(const std::string& Feld, const std::string& Wert) {
  if (E_.Befehl([&](Bearbeitung& B) { return B.SetzeFeld(E_.Auswahl(), Feld, Wert); })) {
    Melde(Feld + " = " + Wert);
  }
}

// Befehl() fills Neue with the new objects' ids, which become the selection. The type is passed to
// P_.Benutzt only after success, so a refused placement does not count as a use.
void Oberflaeche::Platziere(int Typ, int X, int Y) {
  Ids Neue;
  if (E_.Befehl([&](Bearbeitung& B) { return B.Hinzufuegen(Typ, X, Y); }, &Neue)) {
    E_.Waehle(Neue);
    P_.Benutzt(Typ);
    Melde("placed " + EinTyp(Typ) + " at " + std::to_string(X) + ", " + std::to_string(Y));
  }
}

// The type chosen in the palette goes before a selected object, and choosing it for a fill ends
// its waiting for a single placement. The piece is kept as a copy, so the fill does not depend on
// the selection later. It needs a box, because its width and height are the spacing of the copies.
void Oberflaeche::WaehleFuellstueck() {
  const Leveldokument& D = S_.Dokument();
  std::optional<Objekt> Stueck;
  if (Gewaehlt_) {
    Stueck.emplace();
    Stueck->Felder = Vorlage(*Gewaehlt_, 0, 0);
    Gewaehlt_.reset();
  } else if (E_.Auswahl().size() == 1) {
    if (const auto I = D.Index(E_.Auswahl().front())) Stueck = D[*I];
  }
  const auto K = Stueck ? KastenVon(*Stueck) : std::nullopt;
  if (!K) return Melde("choose a type in the palette or select one object; then F fills a box with it");
  Fuellstueck_ = Stueck;
  Melde("drag a box in the view: it is filled with " + EinTyp(Stueck->Typ()) + " " +
        std::to_string(K->Breite) + " x " + std::to_string(K->Hoehe) + " after another; Esc cancels");
}

// The drag may go in any direction, so the corners are sorted. World Y grows upward, which makes
// the larger Y the top: from 40, 100 to 120, 60 the result is left 40, top 100, right 120 and
// bottom 60, and the same when dragged back.
std::optional<Oberflaeche::Fuellung> Oberflaeche::Fuellbox() const {
  if (!Fuellstueck_ || !Fuellanfang_) return std::nullopt;
  const auto [X, Y] = E_.Rasterpunkt(E_.Maus().first, E_.Maus().second);
  const auto [X0, Y0] = *Fuellanfang_;
  return Fuellung{std::min(X0, X), std::max(Y0, Y), std::max(X0, X), std::min(Y0, Y)};
}

// A press sets the start and a release fills; a click does both at once, with start and end on the
// same point. A press outside the view is not taken, so the panels still work while a fill waits.
bool Oberflaeche::Fuellereignis(const EditorEvent& E) {
  using Kind = EditorEvent::Kind;
  if (!Fuellstueck_ || E.button != platform::MouseButton::Left) return false;
  const bool Drin = E_.Sicht().Zeigt(E.x, E.y);
  if ((E.kind == Kind::Press || E.kind == Kind::Click) && !Drin) return false;
  if (E.kind == Kind::Move || E.kind == Kind::Drag) {
    E_.Ereignis(E);  // the pointer follows
    return true;
  }
  if (E.kind == Kind::Press || E.kind == Kind::Click) {
    // Fuellbox() reads the pointer from E_ and not from the event, so E_ is first told of this
    // position as a move.
    EditorEvent Zug = E;
    Zug.kind = Kind::Move;
    E_.Ereignis(Zug);
    Fuellanfang_ = E_.Rasterpunkt(E.x, E.y);
    if (E.kind == Kind::Press) return true;
  }
  // A release without a start, as after a press on a panel, is taken here and does not reach E_.
  if (!Fuellanfang_) return E.kind == Kind::Release;
  EditorEvent Zug = E;
  Zug.kind = Kind::Move;
  E_.Ereignis(Zug);
  // Both optionals are set at this point, so the box exists. It has to be computed before the
  // resets, since Fuellbox() gives nothing without a start. The mode ends even when the command
  // below fails.
  const Fuellung F = *Fuellbox();
  const Objekt Stueck = *Fuellstueck_;
  Fuellanfang_.reset();
  Fuellstueck_.reset();
  Ids Neue;
  if (E_.Befehl([&](Bearbeitung& B) { return B.Fuellen(Stueck, F.Links, F.Oben, F.Rechts, F.Unten); },
                &Neue)) {
    E_.Waehle(Neue);
    Melde("filled with " + std::to_string(Neue.size()) + (Neue.size() == 1 ? " copy" : " copies") +
          " of " + EinTyp(Stueck.Typ()) + "; Ctrl+Z takes them back");
  }
  return true;
}

void Oberflaeche::Druecken(const EditorEvent& E) {
  const int X = E.x, Y = E.y;
  if (E_.Sicht().Zeigt(X, Y)) {  // a palette type waits for its place
    // Ereignis() sends a click in the view here only while a type is chosen, so Gewaehlt_ holds a
    // value.
    const int Typ = *Gewaehlt_;
    Gewaehlt_.reset();
    const auto [WeltX, WeltY] = E_.Rasterpunkt(X, Y);
    Platziere(Typ, WeltX, WeltY);
    return;
  }
  // The division cuts toward zero, so an X a few pixels left of the panel would also give column
  // 0; that is why X itself is tested too.
  const int Spalte = (X - M::kTafelX) / Palette::kZelle;
  if (X >= M::kTafelX && Spalte < Palette::kSpalten) {
    if (Y >= M::kPaletteY && Y < M::kPaletteY + 3 * Palette::kZelle) {
      // Types count from 1, row by row: the first cell is type 1, and the third cell of the second
      // row is kSpalten + 3.
      const int Typ = (Y - M::kPaletteY) / Palette::kZelle * Palette::kSpalten + Spalte + 1;
      Gewaehlt_ = Typ;
      Melde("click in the view to place " + EinTyp(Typ) + "; Esc cancels");
      return;
    }
    if (Y >= M::kZuletztY && Y < M::kZuletztY + Palette::kZelle &&
        static_cast<std::size_t>(Spalte) < P_.Zuletzt().size()) {
      Gewaehlt_ = P_.Zuletzt()[static_cast<std::size_t>(Spalte)];
      Melde("click in the view to place " + EinTyp(*Gewaehlt_) + "; Esc cancels");
      return;
    }
    if (Y >= M::kFelderY && Y < M::kSichtHoehe) {
      const auto Felder = GemeinsameFelder();
      const auto Reihe = static_cast<std::size_t>((Y - M::kFelderY) / kZeile);
      // Below the last row there is no field left to set, and the click goes through the pictures
      // instead.
      if (Reihe >= Felder.size()) return NaechstesBild(E_.Gehalten(EditorKey::Shift));
      const Feld& F = *Felder[Reihe];
      if (F.Art == Feldart::Wahrheit) {
        // When the selected objects differ, Wert() gives "(several)", which is not "true": the
        // first click sets them all to true and the next one to false.
        return Setze(std::string(F.Name), Wert(F) == "true" ? "false" : "true");
      }
      if (F.Art == Feldart::Bild) return OeffneBildwahl(false);
      // Copied for the callback, which runs after this method has returned. An empty answer there
      // leaves the field as it is.
      const std::string Name(F.Name);
      const std::string Jetzt = Wert(F);
      Frage(Name + " (" + std::string(F.Bedeutung) + "), now " + Jetzt + ":",
            [this, Name](const std::string& A) {
              if (!A.empty()) Setze(Name, A);
            });
      // The value to change, filled in (Backspace takes it back).
      if (Jetzt != "(several)") Getippt_ = Jetzt;
      return;
    }
  }
  if (Y >= M::kStreifenY && Y < M::kStreifenY + M::kStreifenHoehe) {
    // The view's middle goes to the point clicked.
    if (Streifenbild().Empty() || !Levelbild_) return;
    const Streifenteil T = StreifenLage();
    Ansicht& Sicht = E_.Sicht();
    // Half the view in world units is taken off, so the clicked point lands in the middle: with
    // Breite 800 and Zoom 2 that is 200. Oben gets its half added instead, because world Y grows
    // upward while the window's Y grows downward.
    Sicht.Links = Levelbild_->LinksX + (X + T.QX) / T.Mass - Sicht.Breite / 2.0 / Sicht.Zoom;
    Sicht.Oben = Levelbild_->ObenY - (Y - M::kStreifenY + T.QY) / T.Mass +
                 Sicht.Hoehe / 2.0 / Sicht.Zoom;
    return;
  }
  if (Y >= M::kProblemeY + kZeile) {  // below the heading, one problem a line
    // The heading takes the first row, hence the -1: a click in the row right below it gives
    // problem 0. A number past the end is ignored by WaehleProblem().
    WaehleProblem(static_cast<std::size_t>((Y - M::kProblemeY) / kZeile - 1));
  }
}

// Uses the same areas and the same arithmetic as Druecken(), so the tip names what a click there
// would do; the two have to be changed together.
std::optional<std::string> Oberflaeche::Tipp() {
  const auto [X, Y] = E_.Maus();
  if (Frage() || Formular_ || Bildwahl_ || X < M::kTafelX) return std::nullopt;
  const int Spalte = (X - M::kTafelX) / Palette::kZelle;
  if (Spalte >= Palette::kSpalten) return std::nullopt;
  std::optional<int> Typ;
  if (Y >= M::kPaletteY && Y < M::kPaletteY + 3 * Palette::kZelle) {
    Typ = (Y - M::kPaletteY) / Palette::kZelle * Palette::kSpalten + Spalte + 1;
  } else if (Y >= M::kZuletztY && Y < M::kZuletztY + Palette::kZelle &&
             static_cast<std::size_t>(Spalte) < P_.Zuletzt().size()) {
    Typ = P_.Zuletzt()[static_cast<std::size_t>(Spalte)];
  }
  if (Typ) {
    return "type " + std::to_string(*Typ) + ", " + std::string(Typname(*Typ)) + ": " +
           std::string(Typzweck(*Typ));
  }
  if (Y >= M::kFelderY && Y < M::kSichtHoehe) {
    const auto Felder = GemeinsameFelder();
    const auto Reihe = static_cast<std::size_t>((Y - M::kFelderY) / kZeile);
    if (Reihe < Felder.size()) {
      const Feld& F = *Felder[Reihe];
      return std::string(F.Name) + " (field " + std::to_string(F.Nr) + "): " +
             std::string(F.Bedeutung) +
             (F.Art == Feldart::Wahrheit ? "; a click switches it"
              : F.Art == Feldart::Bild   ? "; a click chooses it from the pictures that fit"
                                         : "; a click sets it");
    }
    if (!Felder.empty()) return "a click: the next picture of bilder/ that fits; Shift: the one before";
  }
  return std::nullopt;
}

// True means the key is used up. Keys that mean nothing to a waiting type give false and do their
// usual work, while the type goes on waiting.
bool Oberflaeche::Platzierungstaste(EditorKey K) {
  if (!Gewaehlt_) return false;
  if (K == EditorKey::Esc) {
    Gewaehlt_.reset();
    Melde("nothing placed");
    return true;
  }
  auto [X, Y] = E_.Maus();
  const Ansicht& A = E_.Sicht();
  if (K == EditorKey::Return) {
    // The type stays chosen, and the key still counts as used, so Return does not open the form
    // instead.
    if (!A.Zeigt(X, Y)) {
      Melde("move the pointer into the view to place it there");
      return true;
    }
    const int Typ = *Gewaehlt_;
    Gewaehlt_.reset();
    const auto [WeltX, WeltY] = E_.Rasterpunkt(X, Y);
    Platziere(Typ, WeltX, WeltY);
    return true;
  }
  // The arrows move the pointer by a grid step, within the view.
  const int Schritt = std::max(1, static_cast<int>(std::lround(E_.Raster() * A.Zoom)));
  switch (K) {
    case EditorKey::Left: X -= Schritt; break;
    case EditorKey::Right: X += Schritt; break;
    case EditorKey::Up: Y -= Schritt; break;
    case EditorKey::Down: Y += Schritt; break;
    default: return false;
  }
  // The new position is given to E_ as a mouse move, so whatever follows the pointer follows the
  // arrows too. It is held to the last pixel inside the view, which keeps Return able to place
  // there.
  EditorEvent Zug;
  Zug.kind = EditorEvent::Kind::Move;
  Zug.x = std::clamp(X, A.FensterX, A.FensterX + A.Breite - 1);
  Zug.y = std::clamp(Y, A.FensterY, A.FensterY + A.Hoehe - 1);
  E_.Ereignis(Zug);
  return true;
}

std::optional<std::uint64_t> Oberflaeche::Schild(int X, int Y) const {
  const Ansicht& A = E_.Sicht();
  if (!A.Zeigt(X, Y)) return std::nullopt;
  const Leveldokument& D = S_.Dokument();
  // Later lines are drawn over earlier ones.
  for (std::size_t i = D.Anzahl(); i-- > 0;) {
    const auto S = NummernschildVon(D[i], A);
    if (!S) continue;
    // The width is an estimate: "key 12" has 6 characters and is taken as 42 pixels. S->Y is the
    // text's lower edge, so the box reaches up from it by a row.
    const double Breite = static_cast<double>(S->Text.size()) * kZeichenbreite;
    if (X >= S->X - 1 && X <= S->X + Breite && Y >= S->Y - kZeile && Y <= S->Y + 1) return D[i].Id;
  }
  return std::nullopt;
}

// Takes the keys and doors out of the selection and leaves the rest alone. Their ids are captured
// by value, so the answer goes to the objects that were selected when the question was asked.
void Oberflaeche::FrageNummer() {
  const Leveldokument& D = S_.Dokument();
  Ids Welche;
  std::optional<std::string> Jetzt;
  bool Tuer5 = false;
  for (const auto Id : E_.Auswahl()) {
    const auto I = D.Index(Id);
    if (!I) continue;
    Tuer5 = Tuer5 || D[*I].Typ() == 14;
    if (!HatSchluesselNr(D[*I])) continue;
    Welche.push_back(Id);
    const std::string Text = D[*I].Text(8);
    // Two objects with 3 give "3"; with 3 and 4 it becomes "(several)" and stays so, since that
    // text differs from a further number too.
    Jetzt = Jetzt && *Jetzt != Text ? "(several)" : Text;
  }
  // Past this line Jetzt holds a value, because it is set together with the first entry of Welche.
  if (Welche.empty()) return Melde(Tuer5 ? kTuer5 : "select a key or a door to set its number");
  Frage("key number? (now " + *Jetzt + ")", [this, Welche](const std::string& A) {
    if (A.empty()) return;
    if (E_.Befehl([&](Bearbeitung& B) { return B.SetzeFeld(Welche, "SchluesselNr", A); })) {
      Melde("key number " + A);
    }
  });
}

void Oberflaeche::Zaehle(std::uint64_t Id, int Um) {
  const Leveldokument& D = S_.Dokument();
  const auto I = D.Index(Id);
  if (!I) return;
  if (!HatSchluesselNr(D[*I])) return Melde(kTuer5);
  const auto Nr = D[*I].Zahl(8);
  if (!Nr || Um == 0) return;
  // Added as long long, so a number near the end of int does not overflow here. From 3, one step
  // down gives "2".
  const std::string Neu = std::to_string(static_cast<long long>(*Nr) + Um);
  E_.Waehle({Id});
  if (E_.Befehl([&](Bearbeitung& B) { return B.SetzeFeld({Id}, "SchluesselNr", Neu); })) {
    Melde("key number " + Neu);
  }
}

// Read at the first use and then kept in Bildnamen_. A folder that cannot be read gives an empty
// list, which the callers check for before they count through it.
const std::vector<std::string>& Oberflaeche::Bildnamen() {
  if (!Bildnamen_) {
    Bildnamen_.emplace();
    std::error_code Fehler;
    for (fs::directory_iterator Es(S_.Ort().Spielordner.Root() / "bilder", Fehler), Ende;
         !Fehler && Es != Ende; Es.increment(Fehler)) {
      std::string Name = Es->path().filename().string();
      // Four characters for the ending and at least one for the name. The ending is compared in
      // lower case, while the name keeps its spelling: "Baum.BMP" is listed as "Baum".
      if (Name.size() < 5) continue;
      std::string Endung = Name.substr(Name.size() - 4);
      std::transform(Endung.begin(), Endung.end(), Endung.begin(),
                     [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
      Name.resize(Name.size() - 4);
      if (Endung != ".bmp" || Name.ends_with("_n") || Name.find(',') != std::string::npos) continue;
      Bildnamen_->push_back(Name);
    }
    // A directory is read in no particular order; sorting gives the next and the previous picture
    // a fixed meaning.
    std::sort(Bildnamen_->begin(), Bildnamen_->end());
  }
  return *Bildnamen_;
}

// Acts on the first picture field that the selected objects share, and does nothing when they have
// none.
void Oberflaeche::NaechstesBild(bool Zurueck) {
  for (const Feld* F : GemeinsameFelder()) {
    if (F->Art != Feldart::Bild) continue;
    const auto& Namen = Bildnamen();
    if (Namen.empty()) return;
    // The next picture after the current one (the first when they differ), past
    // the ones the game would refuse for this field.
    const auto Jetzt = std::find(Namen.begin(), Namen.end(), Wert(*F));
    // An unknown or mixed value starts at the last entry, so that one step forward wraps round to
    // the first.
    std::size_t I = Jetzt == Namen.end() ? Namen.size() - 1
                                         : static_cast<std::size_t>(Jetzt - Namen.begin());
    // Going back adds one less than the number of names, which avoids a negative index: with 5
    // names, 0 goes to 4. The loop ends after one full round, so it also stops when each picture
    // is refused.
    for (std::size_t Versuch = 0; Versuch < Namen.size(); ++Versuch) {
      I = (I + (Zurueck ? Namen.size() - 1 : 1)) % Namen.size();
      if (S_.Tue([&](Bearbeitung& B) { return B.SetzeFeld(E_.Auswahl(), std::string(F->Name), Namen[I]); })) {
        Melde(std::string(F->Name) + " = " + Namen[I]);
        return;
      }
    }
    return Melde("no picture in bilder/ fits this field");
  }
}

void Oberflaeche::NaechsterHintergrund(bool Zurueck) {
  const auto& Namen = Bildnamen();
  if (Namen.empty()) return Melde("bilder/ holds no picture");
  const auto Jetzt = std::find(Namen.begin(), Namen.end(), S_.Dokument().Hintergrund());
  std::size_t I = Jetzt == Namen.end() ? Namen.size() - 1
                                       : static_cast<std::size_t>(Jetzt - Namen.begin());
  // The same round as in NaechstesBild(): a refused picture is skipped, and after one turn the
  // search gives up.
  for (std::size_t Versuch = 0; Versuch < Namen.size(); ++Versuch) {
    I = (I + (Zurueck ? Namen.size() - 1 : 1)) % Namen.size();
    if (S_.Tue([&](Bearbeitung& B) { return B.SetzeHintergrund(Namen[I]); })) {
      return Melde("background " + Namen[I] + " (B: the next, Shift+B: the one before)");
    }
  }
  Melde("no picture in bilder/ can be the background");
}

// Starts with the fields of the first object's type and strikes out those whose name another
// selected type does not know. So the rows keep the first type's order, and an empty selection
// gives none. Druecken() and Tipp() count rows in this order.
std::vector<const Feld*> Oberflaeche::GemeinsameFelder() const {
  const Leveldokument& D = S_.Dokument();
  std::vector<const Feld*> Gemeinsam;
  bool Erstes = true;
  for (const auto Id : E_.Auswahl()) {
    const auto I = D.Index(Id);
    if (!I) continue;
    const int Typ = D[*I].Typ();
    if (Erstes) {
      for (const Feld& F : FelderVon(Typ)) Gemeinsam.push_back(&F);
      Erstes = false;
      continue;
    }
    std::erase_if(Gemeinsam, [&](const Feld* F) { return FeldNamens(Typ, F->Name) == nullptr; });
  }
  return Gemeinsam;
}

std::string Oberflaeche::Wert(const Feld& F) const {
  const Leveldokument& D = S_.Dokument();
  std::optional<std::string> Gemeinsam;
  for (const auto Id : E_.Auswahl()) {
    const auto I = D.Index(Id);
    if (!I) continue;
    // Looked up by name for each object's type, since F comes from the first object's type and the
    // number may be another one here.
    const Feld* Eigenes = FeldNamens(D[*I].Typ(), F.Name);
    const std::string Text = Eigenes != nullptr ? D[*I].Text(Eigenes->Nr) : "";
    if (Gemeinsam && *Gemeinsam != Text) return "(several)";
    Gemeinsam = Text;
  }
  return Gemeinsam.value_or("");
}

// Spielen returns with the result, so the code after it runs once the test is over. For a start at
// the pointer the moved start goes into the bytes handed over, together with its coordinates.
void Oberflaeche::Teste(bool VomZeiger) {
  if (!Spielen) return Melde("this editor cannot play a test run");
  Testlauf T;
  T.Name = S_.Name();
  T.VomZeiger = VomZeiger;
  if (VomZeiger) {
    // The figure's feet where the pointer is, on the ground under it.
    std::tie(T.StartX, T.StartY) = StartBei(S_.Dokument(), E_.ZeigerX(), E_.ZeigerY());
    T.Bytes = S_.Verlauf().MitStartBei(T.StartX, T.StartY);
  } else {
    T.Bytes = S_.Dokument().Bytes();
  }
  S_.BeendeFolge();
  const Testergebnis Ergebnis = Spielen(T);
  // The keys held for F5 went up in the game's window.
  E_.AllesLoslassen();
  std::string Text = std::string("test run ended: ") +
                     (Ergebnis.Gewonnen ? "the goal was reached" : "the goal was not reached");
  // A test run that brings no recording leaves the earlier one in place, and R goes on using that.
  if (Ergebnis.Aufnahme) {
    LetzteAufnahme_ = Ergebnis.Aufnahme;
    if (Ergebnis.Gewonnen) Text += "; R records this run as the level's run";
  }
  Melde(Text);
}

void Oberflaeche::Aufnehmen() {
  if (!LetzteAufnahme_) return Melde("play a test run from the start (F5) first");
  // LaufSpeichern() gives a reason when it fails and nothing when the run was saved.
  if (const auto Grund = S_.LaufSpeichern(*LetzteAufnahme_)) return Melde(*Grund);
  Melde("the test run is recorded as the level's run; it is checked against the level");
}

void Oberflaeche::WaehleProblem(std::size_t Nr) {
  const auto Liste = S_.Probleme();
  if (Nr >= Liste.size()) return;
  // Remembered so that F8 goes on from a problem that was clicked.
  Problem_ = Nr;
  const Problem& P = Liste[Nr];
  Melde(Problemzeile(S_.Name(), P));
  // Id 0 stands for a problem without an object: its message is shown, and the selection and the
  // view stay as they are.
  if (P.Id == 0) return;
  E_.Waehle({P.Id});
  E_.Zeige(S_.Dokument().Index(P.Id));
}

void Oberflaeche::NaechstesProblem() {
  const auto Anzahl = S_.Probleme().size();
  if (Anzahl == 0) return Melde("no problems");
  // After the last problem it starts again at the first. The list may have become shorter since; a
  // remembered number past its end leads to the first as well.
  WaehleProblem(Problem_ && *Problem_ + 1 < Anzahl ? *Problem_ + 1 : 0);
}

void Oberflaeche::Springe(int Typ) {
  const Leveldokument& D = S_.Dokument();
  std::vector<std::size_t> Stellen;
  for (std::size_t i = 0; i < D.Anzahl(); ++i) {
    if (D[i].Typ() == Typ) Stellen.push_back(i);
  }
  if (Stellen.empty()) return Melde("the level has no checkpoint");
  // Steps on before showing. The remainder is taken with the present number of checkpoints, so the
  // index is valid after some were removed: from 4 with two left, it becomes 1.
  Checkpunkt_ = (Checkpunkt_ + 1) % Stellen.size();
  E_.Zeige(Stellen[Checkpunkt_]);
}

const Levelbild* Oberflaeche::Aktuell() {
  // The bytes say whether the level changed: the version numbers start
  // again when an autosave is restored.
  std::string Bytes = S_.Dokument().Bytes();
  if (Bytes != BildBytes_) {
    // The bytes are remembered before the drawing, so a level that cannot be drawn is not tried
    // again at each call but only once it has changed.
    BildBytes_ = std::move(Bytes);
    ++BildVersion_;
    try {
      // When the drawing throws, the assignment does not happen: the picture before stays and
      // BildFehlt_ marks it as out of date. Before the first success there is none, and the result
      // is null.
      Levelbild_ = ZeichneLevelbild(S_.Ort().Spielordner, S_.Name(), BildBytes_);
      BildFehlt_ = false;
    } catch (const LevelFehler&) {
      BildFehlt_ = true;
    } catch (const platform::Error&) {
      BildFehlt_ = true;
    }
  }
  return Levelbild_ ? &*Levelbild_ : nullptr;
}

}  // namespace editor
