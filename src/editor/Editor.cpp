/*
 * Turns window events into changes of a level, of the selection and of the view. Ereignis hands
 * keys to Taste and the mouse to Druecken, Bewegen and Loslassen, which share the drag mode
 * Ziehen_: set at the press, followed while the pointer moves, reset at the release. Changes to
 * objects go through Befehl to the session, which can refuse them. The selection holds object ids,
 * so it does not depend on places in the file. World Y grows upward and window Y downward, which
 * is why signs flip between them; a box's Y is its upper edge.
 */
#include "editor/Editor.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <tuple>
#include <variant>

#include "editor/Felder.h"
#include "editor/Verbindung.h"

namespace editor {

using platform::EditorEvent;
using platform::EditorKey;

namespace {

constexpr int kSchritt = 50;  // how far an arrow or a wheel step scrolls, in world pixels
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 2.0;
constexpr double kMinEinpassen = 1.0 / 64;  // zoom to fit goes this far for a long level

std::string Anzahl(std::size_t N) {
  return std::to_string(N) + (N == 1 ? " object" : " objects");
}

}  // namespace

const char* const Editor::kHilfe =
    "Keys: Tab / Shift+Tab select the next / previous object; arrows move the selection by "
    "1 px (Shift: by the grid step) or scroll when nothing is selected; Delete removes it; "
    "Ctrl+Z undo; Ctrl+Y or Ctrl+Shift+Z redo; Ctrl+S save; Ctrl+C copy; Ctrl+X cut; "
    "Ctrl+V paste at the pointer; Ctrl+D duplicate beside it; Ctrl+A select all; Esc select nothing; "
    "Home / End show the start / the goal; PageUp / PageDown scroll by a view; plus / minus "
    "zoom; Z the whole level; F1 this help. Mouse: click an object to select it (Shift: add or remove it); drag "
    "it to move the selection on the grid (Alt: by single pixels); drag from an empty place "
    "to select with a box; drag a selected teleporter's middle onto another teleporter to link "
    "them; drag with the right button to move the view; the wheel scrolls (Ctrl+wheel zooms).";

Editor::Editor(Sitzung& S) : S_(S) {}

// Whole units are cut off, not rounded: 90 seconds give "1 minute old" and 7199 give "1 hour old".
// A time that lies ahead of the clock counts as 0 seconds.
std::string Alter(std::filesystem::file_time_type Zeit) {
  const auto Sekunden = std::chrono::duration_cast<std::chrono::seconds>(
                            std::filesystem::file_time_type::clock::now() - Zeit)
                            .count();
  const auto Einheit = [](long long N, const char* Name) {
    return std::to_string(N) + " " + Name + (N == 1 ? "" : "s") + " old";
  };
  if (Sekunden < 60) return Einheit(std::max(0LL, static_cast<long long>(Sekunden)), "second");
  if (Sekunden < 3600) return Einheit(Sekunden / 60, "minute");
  if (Sekunden < 86400) return Einheit(Sekunden / 3600, "hour");
  return Einheit(Sekunden / 86400, "day");
}

// Asked of the session anew at each call, so the question stays open, and Ereignis holds back
// other input, until the session no longer offers an autosave.
std::optional<std::string> Editor::Frage() const {
  if (!S_.Wiederherstellung()) return std::nullopt;
  const auto Zeit = S_.Angebotszeit();
  return "an autosave of " + S_.Name() + (Zeit ? " (" + Alter(*Zeit) + ")" : std::string()) +
         " is newer than the file; restore it?";
}

void Editor::Melde(const std::string& Text) {
  if (Meldung) Meldung(Text);
}

// The one way from here to a change of the objects. A refusal is reported with its reason and
// leaves Neue as it was, so callers touch the selection only after a true result.
bool Editor::Befehl(const std::function<Ergebnis(Bearbeitung&)>& F, Ids* Neue) {
  Ergebnis E = S_.Tue(F);
  if (!E.Ok) {
    Melde(E.Grund);
    return false;
  }
  if (Neue != nullptr) *Neue = std::move(E.Neue);
  return true;
}

void Editor::Ereignis(const EditorEvent& E) {
  using Kind = EditorEvent::Kind;
  if (E.kind == Kind::Close) {
    Beendet_ = true;
    return;
  }
  if (E.kind == Kind::Answer || E.kind == Kind::Cancel) return Antworten(E);
  // A question waits for its answer; nothing else is taken meanwhile.
  if (Frage()) return;
  switch (E.kind) {
    case Kind::KeyDown:
      // The key is noted before Taste runs, and Taste reads Ctrl and Shift from this set. A KeyTap
      // never enters it, so a tapped modifier does not stay held.
      Gehalten_.insert(E.key);
      Taste(E.key);
      break;
    case Kind::KeyUp: Gehalten_.erase(E.key); break;
    case Kind::KeyTap: Taste(E.key); break;
    case Kind::Move:
    case Kind::Drag: Bewegen(E.x, E.y); break;
    case Kind::Press: Druecken(E.x, E.y, E.button); break;
    case Kind::Release: Loslassen(E.x, E.y); break;
    case Kind::Click:
      // Press and release at the same point: this selects, but draws no box and drops no link,
      // since both need a pointer that has moved.
      Druecken(E.x, E.y, E.button);
      Loslassen(E.x, E.y);
      break;
    case Kind::Wheel:
      if (Gehalten(EditorKey::Ctrl)) {
        // One step doubles the zoom, one step back halves it, and the steps of one event multiply:
        // 2 steps give 4 times.
        Zoome(std::pow(2.0, E.steps));
      } else {
        // Divided by the zoom, so that a step covers the same way in the window: at zoom 0.5 it is
        // 100 world pixels, at zoom 2 it is 25.
        Sicht_.Links -= E.steps * kSchritt / Sicht_.Zoom;
      }
      break;
    default: break;
  }
}

void Editor::Antworten(const EditorEvent& E) {
  if (!Frage()) return;
  const bool Ja = E.kind == EditorEvent::Kind::Answer &&
                  (E.text == "yes" || E.text == "y" || E.text == "ja");
  // Whatever is not one of the three words for yes, a Cancel included, turns the autosave down.
  if (!Ja) {
    S_.Ablehnen();
    Melde("the autosave is not restored; " + S_.Name() + " is as it was saved");
    return;
  }
  if (const auto Fehler = S_.Wiederherstellen()) {
    Melde(*Fehler);
  } else {
    Auswahl_.clear();
    Melde("the autosave is restored; it is not saved to " + S_.Name() + " yet");
  }
}

void Editor::Taste(EditorKey K) {
  const bool Strg = Gehalten(EditorKey::Ctrl);
  const bool Umschalt = Gehalten(EditorKey::Shift);
  const Leveldokument& D = S_.Dokument();
  // Undo and redo may hand back no ids; the selection then stays as it is.
  const auto Auswaehlen = [this](const std::optional<Ids>& Welche) {
    if (Welche) Auswahl_ = *Welche;
  };
  // While Ctrl is held, a key ends in this switch and never reaches the plain keys below; that
  // keeps Ctrl+Z apart from Z, which fits the level into the view.
  if (Strg) {
    switch (K) {
      case EditorKey::Z:
      case EditorKey::Y: {
        const bool Vor = K == EditorKey::Y || Umschalt;
        // The step's name, before it is undone or redone.
        const auto& Schritte = S_.Verlauf().Schritte();
        // The position counts the steps that are done. With 3 steps and position 2, redo takes the
        // step at index 2 and undo the one at index 1; at position 3 there is nothing to redo.
        const std::size_t Pos = S_.Verlauf().Position();
        const bool Gibt = Vor ? Pos < Schritte.size() : Pos > 0;
        if (!Gibt) return Melde(Vor ? "nothing to redo" : "nothing to undo");
        const std::string Name = Schritte[Vor ? Pos : Pos - 1].Name;
        Auswaehlen(Vor ? S_.Wiederholen() : S_.Rueckgaengig());
        return Melde((Vor ? "redone: " : "undone: ") + Name);
      }
      case EditorKey::S:
        if (const auto Grund = S_.Speichern()) {
          Melde(*Grund);
        } else {
          Melde("saved " + S_.Name());
        }
        return;
      case EditorKey::C:
      case EditorKey::X:
        Ablage_.clear();
        // Going through the document instead of the selection puts the copies in file order,
        // whatever the order of the clicks.
        for (const Objekt& O : D.Objekte()) {
          if (std::count(Auswahl_.begin(), Auswahl_.end(), O.Id) > 0) Ablage_.push_back(O);
        }
        Melde((K == EditorKey::X ? "cut " : "copied ") + Anzahl(Ablage_.size()));
        // The copies are taken before the removal. If that is refused, the objects stay selected
        // and the clipboard is filled all the same.
        if (K == EditorKey::X && Befehl([&](Bearbeitung& B) { return B.Entfernen(Auswahl_); })) {
          Auswahl_.clear();
        }
        return;
      case EditorKey::V: {
        if (Ablage_.empty()) return Melde("nothing to paste: copy (Ctrl+C) first");
        Ids Neue;
        // On the grid, as a placed object.
        const auto Punkt = Rasterpunkt(MausX_, MausY_);
        const int X = Punkt.first, Y = Punkt.second;
        if (Befehl([&](Bearbeitung& B) { return B.Einfuegen(Ablage_, X, Y); }, &Neue)) {
          Auswahl_ = Neue;
          Melde("pasted " + Anzahl(Neue.size()) + " at " + std::to_string(X) + ", " +
                std::to_string(Y));
        }
        return;
      }
      case EditorKey::D: {
        Ids Neue;
        if (Auswahl_.empty()) return Melde("select what to duplicate first");
        // The copy goes right beside the selection: again and again, a row.
        std::optional<int> Links, Rechts;
        // The step to the side is the width of the box around the whole selection. Objects at X
        // 100 and 200, 40 and 60 wide, reach from 100 to 260, so the copies go 160 to the right.
        // At least 1 keeps a copy from landing exactly on its original, and without a box the grid
        // step is used.
        for (const Objekt& O : D.Objekte()) {
          const auto K = KastenVon(O);
          if (!K || std::count(Auswahl_.begin(), Auswahl_.end(), O.Id) == 0) continue;
          Links = std::min(Links.value_or(K->X), K->X);
          Rechts = std::max(Rechts.value_or(K->X + K->Breite), K->X + K->Breite);
        }
        const int Breite = Links ? std::max(1, *Rechts - *Links) : Raster_;
        if (Befehl([&](Bearbeitung& B) { return B.Duplizieren(Auswahl_, Breite, 0); }, &Neue)) {
          Auswahl_ = Neue;
          Melde("duplicated " + Anzahl(Neue.size()));
        }
        return;
      }
      case EditorKey::A:
        Auswahl_.clear();
        for (const Objekt& O : D.Objekte()) Auswahl_.push_back(O.Id);
        return;
      default: return;
    }
  }
  switch (K) {
    case EditorKey::Tab: {
      if (D.Anzahl() == 0) return;
      std::optional<std::size_t> Index;
      // From several selected objects Tab goes on after the last in file order, Shift+Tab before
      // the first. Ids that are no longer in the document are passed over.
      for (const auto Id : Auswahl_) {
        const auto I = D.Index(Id);
        if (I && (!Index || (Umschalt ? *I < *Index : *I > *Index))) Index = I;
      }
      const std::size_t N = D.Anzahl();
      // Wraps round at both ends: of 5 objects, Tab goes from index 4 to 0 and Shift+Tab from 0 to
      // 4. N is added before 1 is taken off because the numbers are unsigned.
      const std::size_t Neu = !Index ? (Umschalt ? N - 1 : 0)
                                     : (Umschalt ? (*Index + N - 1) % N : (*Index + 1) % N);
      Auswahl_ = {D[Neu].Id};
      return;
    }
    case EditorKey::Left:
    case EditorKey::Right:
    case EditorKey::Up:
    case EditorKey::Down: {
      const int DX = K == EditorKey::Left ? -1 : K == EditorKey::Right ? 1 : 0;
      const int DY = K == EditorKey::Down ? -1 : K == EditorKey::Up ? 1 : 0;
      if (Auswahl_.empty()) {
        const int Weit = Umschalt ? 5 * kSchritt : kSchritt;
        Sicht_.Links += DX * Weit;
        Sicht_.Oben += DY * Weit;
        return;
      }
      const int Weit = Umschalt ? Raster_ : 1;
      // The new places are not snapped here: with Shift the selection moves by a whole grid step
      // and keeps its offset from the grid.
      Befehl([&](Bearbeitung& B) { return B.Verschieben(Auswahl_, DX * Weit, DY * Weit); });
      return;
    }
    case EditorKey::Delete:
    case EditorKey::Backspace:
      if (!Auswahl_.empty() && Befehl([&](Bearbeitung& B) { return B.Entfernen(Auswahl_); })) {
        Auswahl_.clear();
      }
      return;
    case EditorKey::Esc: Auswahl_.clear(); return;
    case EditorKey::Home:
    case EditorKey::End: {
      const int Typ = K == EditorKey::Home ? 1 : 15;
      for (std::size_t i = 0; i < D.Anzahl(); ++i) {
        // The first object of the type in file order counts; without one the view stays.
        if (D[i].Typ() == Typ) return Zeige(i);
      }
      return;
    }
    case EditorKey::PageUp: Sicht_.Links -= Sicht_.Breite / Sicht_.Zoom; return;
    case EditorKey::PageDown: Sicht_.Links += Sicht_.Breite / Sicht_.Zoom; return;
    case EditorKey::Z: return Einpassen();
    case EditorKey::Plus: Zoome(2.0); return;
    case EditorKey::Minus: Zoome(0.5); return;
    case EditorKey::F1: Melde(kHilfe); return;
    default: return;
  }
}

void Editor::Zeige(std::optional<std::size_t> Index) {
  if (!Index) return;
  const auto K = KastenVon(S_.Dokument()[*Index]);
  if (!K) return;
  // Puts the middle of the box in the middle of the view. For a box at X 1000 that is 40 wide, a
  // window 800 wide and zoom 2, the left edge is 1020 - 200 = 820. Oben lies above the middle, so
  // half the height is added.
  Sicht_.Links = K->X + K->Breite / 2.0 - Sicht_.Breite / 2.0 / Sicht_.Zoom;
  Sicht_.Oben = K->Y - K->Hoehe / 2.0 + Sicht_.Hoehe / 2.0 / Sicht_.Zoom;
}

void Editor::Einpassen() {
  std::optional<Kasten> Alles;
  for (const Objekt& O : S_.Dokument().Objekte()) {
    const auto K = KastenVon(O);
    if (!K) continue;
    // The first box starts the union and the others widen it. The far edges are worked out before
    // X and Y change, because they are derived from the old X and Y.
    if (!Alles) {
      Alles = K;
      continue;
    }
    const int Rechts = std::max(Alles->X + Alles->Breite, K->X + K->Breite);
    const int Unten = std::min(Alles->Y - Alles->Hoehe, K->Y - K->Hoehe);
    Alles->X = std::min(Alles->X, K->X);
    Alles->Y = std::max(Alles->Y, K->Y);
    Alles->Breite = Rechts - Alles->X;
    Alles->Hoehe = Alles->Y - Unten;
  }
  if (!Alles) return;
  // The whole level with a little room around it; farther out than minus goes.
  const double Zoom = std::min(Sicht_.Breite / (Alles->Breite * 1.05 + 1.0),
                               Sicht_.Hoehe / (Alles->Hoehe * 1.05 + 1.0));
  Sicht_.Zoom = std::clamp(Zoom, kMinEinpassen, kMaxZoom);
  Sicht_.Links = Alles->X + Alles->Breite / 2.0 - Sicht_.Breite / 2.0 / Sicht_.Zoom;
  Sicht_.Oben = Alles->Y - Alles->Hoehe / 2.0 + Sicht_.Hoehe / 2.0 / Sicht_.Zoom;
  Melde("the whole level: zoom " + std::to_string(static_cast<int>(Sicht_.Zoom * 100)) + "%");
}

void Editor::Zoome(double Faktor) {
  // The world point in the middle of the view stays there.
  const double MitteX = Sicht_.Links + Sicht_.Breite / 2.0 / Sicht_.Zoom;
  const double MitteY = Sicht_.Oben - Sicht_.Hoehe / 2.0 / Sicht_.Zoom;
  // Never nearer for minus after Z went farther out than a quarter.
  Sicht_.Zoom = std::clamp(Sicht_.Zoom * Faktor, std::min(kMinZoom, Sicht_.Zoom), kMaxZoom);
  Sicht_.Links = MitteX - Sicht_.Breite / 2.0 / Sicht_.Zoom;
  Sicht_.Oben = MitteY + Sicht_.Hoehe / 2.0 / Sicht_.Zoom;
}

std::optional<std::uint64_t> Editor::Getroffen(int X, int Y) const {
  const Leveldokument& D = S_.Dokument();
  // Enemies are drawn over the other objects, later lines over earlier ones.
  for (const bool Gegner : {true, false}) {
    for (std::size_t i = D.Anzahl(); i-- > 0;) {
      if (D[i].IstGegner() != Gegner) continue;
      const auto K = KastenVon(D[i]);
      // The far edges do not belong to the box: X 100 with width 40 is hit from 100 to 139, Y 200
      // with height 50 from 151 to 200. Boxes that touch therefore share no point.
      if (K && X >= K->X && X < K->X + K->Breite && Y <= K->Y && Y > K->Y - K->Hoehe) {
        return D[i].Id;
      }
    }
  }
  return std::nullopt;
}

void Editor::Druecken(int X, int Y, platform::MouseButton Knopf) {
  MausX_ = X;
  MausY_ = Y;
  // A press outside the view starts no drag, yet the pointer's place is already noted for a paste.
  if (!Sicht_.Zeigt(X, Y)) return;
  StartX_ = X;
  StartY_ = Y;
  if (Knopf == platform::MouseButton::Right) {
    Ziehen_ = Ziehen::Sicht;
    return;
  }
  // Measured in window pixels, so the handles are equally easy to grab at each zoom. They are
  // tried before the objects, because they lie on or beside the selected object, which would
  // otherwise take the press.
  const auto Trifft = [&](const std::pair<int, int>& G) {
    return std::abs(X - G.first) <= kGriff && std::abs(Y - G.second) <= kGriff;
  };
  if (const auto B = Bahngriffe()) {
    for (std::size_t i = 0; i < B->size(); ++i) {
      if (!Trifft((*B)[i])) continue;
      Ziehen_ = Ziehen::Bahn;
      Bahngriff_ = i;
      const Objekt& O = S_.Dokument()[Einzeln()->first];
      // Holds the bounds of the end that is not dragged: end 0 moves XMin and YMax, so XMax (field
      // 13) and YMin (field 14) are kept; end 1 keeps XMin (12) and YMax (15).
      BahnFestX_ = O.Zahl(i == 0 ? 13 : 12).value_or(0);
      BahnFestY_ = O.Zahl(i == 0 ? 14 : 15).value_or(0);
      // Opened here and closed by Loslassen; the changes that Bahn makes during the drag fall
      // between the two.
      S_.BeginneFolge("path");
      return;
    }
  }
  if (const auto W = Weggriff(); W && Trifft(*W)) {
    Ziehen_ = Ziehen::Weg;
    return;
  }
  if (const auto G = Griff(); G && Trifft(*G)) {
    Ziehen_ = Ziehen::Groesse;
    S_.BeginneFolge("resize");
    return;
  }
  const auto Treffer = Getroffen(Sicht_.WeltX(X), Sicht_.WeltY(Y));
  const bool Umschalt = Gehalten(EditorKey::Shift);
  if (!Treffer) {
    // With Shift the old selection stays, and the box adds to it on release.
    if (!Umschalt) Auswahl_.clear();
    Ziehen_ = Ziehen::Rahmen;
    return;
  }
  const auto Drin = std::find(Auswahl_.begin(), Auswahl_.end(), *Treffer);
  if (Umschalt && Drin != Auswahl_.end()) {
    Auswahl_.erase(Drin);
    return;
  }
  if (Umschalt) {
    Auswahl_.push_back(*Treffer);
  } else if (Drin == Auswahl_.end()) {
    // Only an object outside the selection replaces it. A press on a selected one keeps them all,
    // so that a drag moves the whole group.
    Auswahl_ = {*Treffer};
  }
  Ziehen_ = Ziehen::Objekte;
  BewegtX_ = BewegtY_ = 0;
  S_.BeginneFolge("drag");
}

void Editor::Bewegen(int X, int Y) {
  // Kept before the pointer's place is overwritten: the view follows the way since the last event,
  // while objects follow the way since the press.
  const int VorherX = MausX_, VorherY = MausY_;
  MausX_ = X;
  MausY_ = Y;
  if (Ziehen_ == Ziehen::Sicht) {
    Sicht_.Links -= (X - VorherX) / Sicht_.Zoom;
    Sicht_.Oben += (Y - VorherY) / Sicht_.Zoom;
  }
  if (Ziehen_ == Ziehen::Groesse) return Vergroessern(X, Y);
  if (Ziehen_ == Ziehen::Bahn) return Bahn(X, Y);
  if (Ziehen_ != Ziehen::Objekte) return;
  // The whole way since the press is computed each time, and only what is missing from BewegtX_
  // and BewegtY_ is applied, so rounding does not add up. A pointer 130 window pixels from the
  // start means 65 world pixels at zoom 2.
  int DX = static_cast<int>(std::lround((X - StartX_) / Sicht_.Zoom));
  int DY = -static_cast<int>(std::lround((Y - StartY_) / Sicht_.Zoom));
  Fuehrungen_.clear();
  if (!Gehalten(EditorKey::Alt)) std::tie(DX, DY) = Einrasten(DX, DY);
  if (DX == BewegtX_ && DY == BewegtY_) return;
  if (Befehl([&](Bearbeitung& B) { return B.Verschieben(Auswahl_, DX - BewegtX_, DY - BewegtY_); })) {
    // Noted only when the move went through; after a refusal the next event tries the whole
    // remaining way again.
    BewegtX_ = DX;
    BewegtY_ = DY;
  }
}

namespace {

// The nearest multiple of Raster, which must not be 0. With a grid of 25, 37 gives 25 and 38 gives
// 50; halves go away from zero.
int AufsRaster(double Wert, int Raster) {
  return static_cast<int>(std::lround(Wert / Raster)) * Raster;
}

}  // namespace

// Takes the way since the press and returns the one to use, each axis on its own: to a near edge
// of an unselected object, else to a multiple of the grid step. It also fills Fuehrungen_, which
// Bewegen empties beforehand.
std::pair<int, int> Editor::Einrasten(int DX, int DY) {
  const Leveldokument& D = S_.Dokument();
  // The selection's box as the drag began, and the edges of everything else.
  std::optional<Kasten> Start;
  std::vector<int> Senkrechte, Waagrechte;
  for (const Objekt& O : D.Objekte()) {
    const auto K = KastenVon(O);
    if (!K) continue;
    if (std::count(Auswahl_.begin(), Auswahl_.end(), O.Id) == 0) {
      Senkrechte.insert(Senkrechte.end(), {K->X, K->X + K->Breite});
      Waagrechte.insert(Waagrechte.end(), {K->Y, K->Y - K->Hoehe});
      continue;
    }
    // The document already holds the part of the drag applied so far; taking it off gives the
    // place at the press, from which the way is counted.
    Kasten Vorher{K->X - BewegtX_, K->Y - BewegtY_, K->Breite, K->Hoehe};
    if (!Start) {
      Start = Vorher;
      continue;
    }
    const int Rechts = std::max(Start->X + Start->Breite, Vorher.X + Vorher.Breite);
    const int Unten = std::min(Start->Y - Start->Hoehe, Vorher.Y - Vorher.Hoehe);
    Start->X = std::min(Start->X, Vorher.X);
    Start->Y = std::max(Start->Y, Vorher.Y);
    Start->Breite = Rechts - Start->X;
    Start->Hoehe = Start->Y - Unten;
  }
  // The nearest edge within a few window pixels of one of the moved box's edges.
  const double Nah = 6 / Sicht_.Zoom;
  const auto Naechste = [&](const std::vector<int>& Kanten, std::initializer_list<int> Eigene,
                            int& Weg, bool Senkrecht) {
    std::optional<int> Bester;
    for (const int Kante : Kanten) {
      for (const int Eigen : Eigene) {
        // An own edge at 100 moved by 47 is 3 short of an edge at 150, so the way becomes 50.
        // Another edge wins only if it is nearer than 3; at a tie the first found stays.
        const int Abstand = Kante - (Eigen + Weg);
        if (std::abs(Abstand) <= Nah && (!Bester || std::abs(Abstand) < std::abs(*Bester - Weg))) {
          Bester = Weg + Abstand;
          // A better edge replaces the guide line of its direction, so at most one upright and one
          // level line remain.
          Fuehrungen_.erase(std::remove_if(Fuehrungen_.begin(), Fuehrungen_.end(),
                                           [&](const Fuehrung& F) { return F.Senkrecht == Senkrecht; }),
                            Fuehrungen_.end());
          Fuehrungen_.push_back({Senkrecht, Kante});
        }
      }
    }
    // It is the way that is rounded, not the place: an object 13 off the grid stays 13 off unless
    // it meets an edge.
    Weg = Bester ? *Bester : AufsRaster(Weg, Raster_);
  };
  if (!Start) return {AufsRaster(DX, Raster_), AufsRaster(DY, Raster_)};
  Naechste(Senkrechte, {Start->X, Start->X + Start->Breite}, DX, true);
  Naechste(Waagrechte, {Start->Y, Start->Y - Start->Hoehe}, DY, false);
  return {DX, DY};
}

// The handles and the drags that use them rest on this: exactly one selected id, still in the
// document and with a box. In other cases there is no handle to grab.
std::optional<std::pair<std::size_t, Kasten>> Editor::Einzeln() const {
  if (Auswahl_.size() != 1) return std::nullopt;
  const auto I = S_.Dokument().Index(Auswahl_.front());
  const auto K = I ? KastenVon(S_.Dokument()[*I]) : std::nullopt;
  if (!K) return std::nullopt;
  return std::pair{*I, *K};
}

std::pair<int, int> Editor::Punkt(double WeltX, double WeltY) const {
  return {static_cast<int>(std::lround(Sicht_.FensterXVon(WeltX))),
          static_cast<int>(std::lround(Sicht_.FensterYVon(WeltY)))};
}

std::pair<int, int> Editor::Rasterpunkt(int X, int Y) const {
  const int WeltX = Sicht_.WeltX(X), WeltY = Sicht_.WeltY(Y);
  if (Gehalten(EditorKey::Alt)) return {WeltX, WeltY};
  return {AufsRaster(WeltX, Raster_), AufsRaster(WeltY, Raster_)};
}

std::optional<std::pair<int, int>> Editor::Griff() const {
  const auto E = Einzeln();
  if (!E) return std::nullopt;
  const Kasten& K = E->second;
  return Punkt(K.X + K.Breite, K.Y - K.Hoehe);
}

std::optional<std::array<std::pair<int, int>, 2>> Editor::Bahngriffe() const {
  const auto E = Einzeln();
  if (!E || S_.Dokument()[E->first].Typ() != 2) return std::nullopt;
  const Objekt& O = S_.Dokument()[E->first];
  const Kasten& K = E->second;
  const auto XMin = O.Zahl(12), XMax = O.Zahl(13), YMin = O.Zahl(14), YMax = O.Zahl(15);
  if (!XMin || !XMax || !YMin || !YMax) return std::nullopt;
  // The second handle is the far corner of the platform at its last place, not the bound itself:
  // XMax 300 and width 80 put it at 380. As doubles the sums cannot overflow an int.
  return std::array{Punkt(*XMin, *YMax), Punkt(static_cast<double>(*XMax) + K.Breite,
                                               static_cast<double>(*YMin) - K.Hoehe)};
}

void Editor::Bahn(int X, int Y) {
  const auto E = Einzeln();
  if (!E) return;
  const Kasten& K = E->second;
  const auto [WeltX, WeltY] = Rasterpunkt(X, Y);
  // The upper left end holds XMin and YMax; the lower right one the platform's
  // far corner at XMax and YMin. The other end stays where it was as the drag
  // began; an end dragged past it makes the two trade places, so that each
  // bound stays the lower or the higher one.
  const bool Anfang = Bahngriff_ == 0;
  // Takes the offset of the second handle off again: a pointer at 380 with width 80 means the
  // bound 300.
  const int GezogenX = Anfang ? WeltX : WeltX - K.Breite;
  const int GezogenY = Anfang ? WeltY : WeltY + K.Hoehe;
  // With the fixed end at 300 and the other dragged to 350, XMin becomes 300 and XMax 350, so the
  // order holds at each step of the drag.
  const std::pair<const char*, int> Felder[] = {{"XMin", std::min(GezogenX, BahnFestX_)},
                                                {"XMax", std::max(GezogenX, BahnFestX_)},
                                                {"YMin", std::min(GezogenY, BahnFestY_)},
                                                {"YMax", std::max(GezogenY, BahnFestY_)}};
  const std::uint64_t Id = Auswahl_.front();
  for (const auto& [Name, Wert] : Felder) {
    const std::string Text = std::to_string(Wert);
    // A bound that already has this text gets no command, so small pointer moves within one grid
    // step change nothing.
    if (S_.Dokument()[E->first].Text(FeldNamens(2, Name)->Nr) == Text) continue;
    const char* const Feldname = Name;  // clang 14 cannot capture a structured binding
    Befehl([&](Bearbeitung& B) { return B.SetzeFeld({Id}, Feldname, Text); });
  }
}

void Editor::Vergroessern(int X, int Y) {
  const auto E = Einzeln();
  if (!E) return;
  const Kasten& K = E->second;
  // The corner goes where the pointer is; the object stays at least a grid
  // step wide and high (with Alt: a pixel), however far the pointer goes past it.
  const auto [Rechts, Unten] = Rasterpunkt(X, Y);
  const int Mindest = Gehalten(EditorKey::Alt) ? 1 : Raster_;
  // The upper left corner stays, only the size changes. With X 100, a grid of 20 and the pointer
  // snapped to 80, the width would be -20 and becomes 20.
  const int Breite = std::max(Mindest, Rechts - K.X);
  const int Hoehe = std::max(Mindest, K.Y - Unten);
  if (Breite == K.Breite && Hoehe == K.Hoehe) return;
  const std::uint64_t Id = Auswahl_.front();
  Befehl([&](Bearbeitung& B) { return B.Groesse(Id, Breite, Hoehe); });
}

std::optional<std::pair<int, int>> Editor::Weggriff() const {
  const auto E = Einzeln();
  if (!E) return std::nullopt;
  const int Typ = S_.Dokument()[E->first].Typ();
  if (Typ != 12 && Typ != 13) return std::nullopt;
  const Kasten& K = E->second;
  return Punkt(K.X + K.Breite / 2.0, K.Y - K.Hoehe / 2.0);
}

std::optional<std::pair<std::pair<int, int>, std::pair<int, int>>> Editor::Weglinie() const {
  const auto W = Weggriff();
  if (Ziehen_ != Ziehen::Weg || !W) return std::nullopt;
  return std::pair{*W, std::pair{MausX_, MausY_}};
}

bool Editor::Verbinde(std::uint64_t A, std::uint64_t B) {
  const auto V = Verbindung(S_.Dokument(), A, B);
  // Verbindung answers with either a reason against the link or the link itself. Which of the two
  // teleporters gets the pair number is its decision, so A need not be the source.
  if (const auto* Grund = std::get_if<std::string>(&V)) {
    Melde(*Grund);
    return false;
  }
  const Teleporterlink L = std::get<Teleporterlink>(V);
  if (!Befehl([&](Bearbeitung& B) {
        return B.SetzeFeld({L.Quelle}, "PaarNr", std::to_string(L.PaarNr));
      })) {
    return false;
  }
  const Leveldokument& D = S_.Dokument();
  // The line numbers are looked up by id after the change, in the document as it is now.
  Melde("the teleporter on line " + std::to_string(Leveldokument::Zeile(*D.Index(L.Quelle))) +
        " leads to line " + std::to_string(Leveldokument::Zeile(*D.Index(L.Ziel))) +
        " (pair number " + std::to_string(L.PaarNr) + ")");
  return true;
}

std::optional<std::pair<std::pair<int, int>, std::pair<int, int>>> Editor::Rahmen() const {
  if (Ziehen_ != Ziehen::Rahmen) return std::nullopt;
  return std::pair{std::pair{StartX_, StartY_}, std::pair{MausX_, MausY_}};
}

void Editor::Loslassen(int X, int Y) {
  // The release point counts as a last move, so the drag ends where the button is let go, even if
  // no move event came before.
  Bewegen(X, Y);
  if (Ziehen_ == Ziehen::Weg && (X != StartX_ || Y != StartY_)) {
    const auto Treffer = Getroffen(Sicht_.WeltX(X), Sicht_.WeltY(Y));
    // A link needs a different object under the pointer; whether that is a teleporter that fits is
    // left to Verbinde.
    if (Treffer && Auswahl_.size() == 1 && *Treffer != Auswahl_.front()) {
      Verbinde(Auswahl_.front(), *Treffer);
    } else {
      Melde("drop the link on another teleporter");
    }
  }
  if (Ziehen_ == Ziehen::Objekte || Ziehen_ == Ziehen::Groesse || Ziehen_ == Ziehen::Bahn) {
    S_.BeendeFolge();
  }
  Fuehrungen_.clear();
  if (Ziehen_ == Ziehen::Rahmen && (X != StartX_ || Y != StartY_)) {
    const int Links = Sicht_.WeltX(std::min(X, StartX_));
    const int Rechts = Sicht_.WeltX(std::max(X, StartX_));
    // The smaller window Y is the higher world Y, so the box's upper edge comes from min and its
    // lower one from max.
    const int Oben = Sicht_.WeltY(std::min(Y, StartY_));
    const int Unten = Sicht_.WeltY(std::max(Y, StartY_));
    for (const Objekt& O : S_.Dokument().Objekte()) {
      const auto K = KastenVon(O);
      // Overlapping is enough; an object need not lie wholly inside the box.
      const bool Drin = K && K->X <= Rechts && Links < K->X + K->Breite && K->Y >= Unten &&
                        Oben > K->Y - K->Hoehe;
      if (Drin && std::find(Auswahl_.begin(), Auswahl_.end(), O.Id) == Auswahl_.end()) {
        Auswahl_.push_back(O.Id);
      }
    }
  }
  // Reset last, since the steps above ask which drag it was; later moves then only update the
  // pointer.
  Ziehen_ = Ziehen::Nichts;
}

}  // namespace editor
