// The picture chooser: opened with I (or a click on a picture's property row)
// for the selection's picture, or with nothing selected for the level's
// background. It lists only the pictures that fit (Bildarten.h), each with a
// preview; typing filters them by name, the arrows, the wheel and the mouse
// choose, Return or a click on the chosen one takes it as one step, Esc leaves.

#include <algorithm>

#include "editor/Bildarten.h"
#include "editor/Feldtitel.h"
#include "editor/Oberflaeche.h"
#include "editor/Tafelzeichen.h"

namespace editor {

using platform::EditorEvent;
using platform::EditorKey;
using namespace tafel;

namespace {

// Keeps the whole chooser in one optional object, Bildwahl_, whose presence means that it is open.
// OeffneBildwahl fills it with the fitting names and notes in BildwahlFeld_ where the choice goes;
// an empty name there stands for the background. Bildwahlereignis then takes the events until the
// state is dropped or BildwahlNehmen writes the choice to the level or into the open form.
// Getippt_ is the filter text, which the window also changes without an event, so both the event
// handler and ZeichneBildwahl filter by it again before they use the list.
constexpr int kZeile = platform::kEditorLine;
// The chooser's box over the view, in the window, and its grid of previews.
constexpr int kX = 40, kY = 16, kW = 720;
constexpr int kGitterX = kX + 10, kGitterY = kY + 6 + 2 * kZeile + 26;
// Seven cells of 100 pixels make 700, which with 10 pixels of margin on each side fills kW = 720
// exactly; changing one of these numbers means changing the others.
constexpr int kSpalten = 7, kReihen = 4;
constexpr int kZelleB = 100, kZelleH = 86;
constexpr int kBildB = kZelleB - 8, kBildH = kZelleH - kZeile - 10;

// The cell at a window point: its place in the grid counted from its first row.
std::optional<std::size_t> Zelle(int X, int Y) {
  // Tested before the division, which rounds toward zero: X = 45 would give (45 - 50) / 100 = 0
  // and count as the first column.
  if (X < kGitterX || Y < kGitterY) return std::nullopt;
  const int Spalte = (X - kGitterX) / kZelleB, Reihe = (Y - kGitterY) / kZelleH;
  if (Spalte >= kSpalten || Reihe >= kReihen) return std::nullopt;
  // A point in column 2 of the second row gives 1 * 7 + 2 = 9; the caller adds the rows scrolled
  // away above.
  return static_cast<std::size_t>(Reihe * kSpalten + Spalte);
}

}  // namespace

// Gathers the names, the current picture, the target and the title first and creates Bildwahl_
// last, so a refusal on the way reports its reason and opens nothing.
void Oberflaeche::OeffneBildwahl(bool Hintergrund) {
  const Leveldokument& D = S_.Dokument();
  const Dateipruefung& Vorhanden = S_.Verlauf().Vorhanden();
  std::vector<std::string> Passende;
  std::string Jetzt;
  if (Hintergrund) {
    Passende = PassendeBilder(Bildnamen(), std::nullopt, Vorhanden);
    Jetzt = D.Hintergrund();
    // The empty field name is what BildwahlNehmen later reads as the background.
    BildwahlFeld_.clear();
    BildwahlTitel_ = "The level's background";
  } else {
    const auto Felder = GemeinsameFelder();
    const auto F = std::find_if(Felder.begin(), Felder.end(),
                                [](const Feld* F) { return F->Art == Feldart::Bild; });
    if (F == Felder.end()) {
      return Melde("the selection has no picture to choose; with nothing selected, I chooses "
                   "the background");
    }
    // What fits every selected object's type.
    bool Erstes = true;
    for (const auto Id : E_.Auswahl()) {
      const auto I = D.Index(Id);
      if (!I) continue;
      auto Liste = PassendeBilder(Bildnamen(), D[*I].Typ(), Vorhanden);
      // The first object's list is taken whole, since Passende is still empty; each later list
      // keeps only the names already in Passende, which leaves the intersection.
      if (!Erstes) {
        std::erase_if(Liste, [&](const std::string& N) {
          return std::find(Passende.begin(), Passende.end(), N) == Passende.end();
        });
      }
      Passende = std::move(Liste);
      Erstes = false;
    }
    Jetzt = Wert(**F);
    BildwahlFeld_ = std::string((*F)->Name);
    BildwahlTitel_ = "The " + Feldtitel(**F) + " of ";
    const auto I = D.Index(E_.Auswahl().front());
    BildwahlTitel_ += E_.Auswahl().size() == 1 && I
                          ? EinTyp(D[*I].Typ()) + ", line " + std::to_string(Leveldokument::Zeile(*I))
                          : std::to_string(E_.Auswahl().size()) + " objects";
  }
  if (Passende.empty()) {
    return Melde(Hintergrund ? "no picture in bilder/ can be the background"
                             : "no picture in bilder/ fits this field");
  }
  Getippt_.clear();
  // Each opening starts as a choice for the level itself; Formularereignis sets the flag after
  // this call when the form asked for the picture.
  BildwahlFuersFormular_ = false;
  Bildwahl_.emplace(std::move(Passende), Jetzt);
}

// Returns false only when the chooser is not open or the window closes; other events are used up
// here, even those that change nothing, so they do not reach what lies under the box.
bool Oberflaeche::Bildwahlereignis(const EditorEvent& E) {
  using Kind = EditorEvent::Kind;
  if (!Bildwahl_) return false;
  Bildwahl& W = *Bildwahl_;
  const auto Schliessen = [this] {
    Bildwahl_.reset();
    Getippt_.clear();
  };
  // Done before the event is looked at, so that an arrow, a click or Return acts on the list for
  // the text as it now stands.
  W.Filtere(Getippt_);  // the window types into it
  switch (E.kind) {
    // Drops the chooser but returns false, so the caller still gets to handle the closing of the
    // window.
    case Kind::Close: Schliessen(); return false;
    case Kind::Cancel:
      Schliessen();
      Melde("no picture chosen; nothing changed");
      return true;
    case Kind::Answer:  // the window's Return, with the filter
    case Kind::Type:
      Getippt_ = E.text;
      W.Filtere(Getippt_);
      if (E.kind == Kind::Answer) BildwahlNehmen();
      return true;
    // Releases still go to the editor, and a KeyDown below is noted with Halte; without this pair
    // a key could count as held after the chooser has closed.
    case Kind::KeyUp: E_.Ereignis(E); return true;
    case Kind::KeyDown:
    case Kind::KeyTap:
      if (E.kind == Kind::KeyDown) E_.Halte(E.key);
      switch (E.key) {
        case EditorKey::Esc:
          Schliessen();
          Melde("no picture chosen; nothing changed");
          break;
        case EditorKey::Return: BildwahlNehmen(); break;
        case EditorKey::Left: W.Bewege(-1); break;
        case EditorKey::Right: W.Bewege(1); break;
        case EditorKey::Up: W.Bewege(-kSpalten); break;
        case EditorKey::Down: W.Bewege(kSpalten); break;
        case EditorKey::PageUp: W.Bewege(-kSpalten * kReihen); break;
        case EditorKey::PageDown: W.Bewege(kSpalten * kReihen); break;
        case EditorKey::Backspace:
          if (!Getippt_.empty()) Getippt_.pop_back();
          W.Filtere(Getippt_);
          break;
        default: break;
      }
      return true;
    // One step is a whole row, and positive steps go up: steps = 1 moves the choice by -7.
    case Kind::Wheel: W.Bewege(-E.steps * kSpalten); return true;
    case Kind::Move:
    case Kind::Drag: E_.Ereignis(E); return true;
    case Kind::Press:
    case Kind::Click: {
      const auto Z = Zelle(E.x, E.y);
      if (!Z || E.button != platform::MouseButton::Left) return true;
      // From the cell on screen to the index in the filtered list: with two rows scrolled away,
      // cell 9 is 2 * 7 + 9 = 23.
      const std::size_t Nr = W.ErsteReihe(kSpalten, kReihen) * kSpalten + *Z;
      // Cells after the last name are empty, and a click there changes nothing.
      if (Nr >= W.Gezeigt().size()) return true;
      // A click chooses; a click on the chosen one takes it.
      if (W.Gewaehlt() == Nr) {
        BildwahlNehmen();
      } else {
        W.Waehle(Nr);
      }
      return true;
    }
    default: return true;
  }
}

// Needs an open chooser. It closes only once the name has been placed; with no match or a refused
// edit it stays open with its filter, so that another picture can be chosen.
void Oberflaeche::BildwahlNehmen() {
  const auto Name = Bildwahl_->Wahl();
  if (!Name) return Melde("no picture's name holds '" + Getippt_ + "'; Backspace widens the list");
  if (BildwahlFuersFormular_ && Formular_) {
    // Into the form's field: applied with the form's other changes.
    const auto& Eintraege = Formular_->Eintraege();
    for (std::size_t i = 0; i < Eintraege.size(); ++i) {
      // The form's entry is found by its field's name; entries without a field are passed over.
      // The level is untouched until FormularAnwenden.
      if (Eintraege[i].F != nullptr && Eintraege[i].F->Name == BildwahlFeld_) Formular_->Setze(i, *Name);
    }
    Bildwahl_.reset();
    Getippt_.clear();
    return;
  }
  Ergebnis R;
  if (BildwahlFeld_.empty()) {
    R = S_.Tue([&](Bearbeitung& B) { return B.SetzeHintergrund(*Name); });
  } else {
    const Ids Welche = E_.Auswahl();
    R = S_.Tue([&](Bearbeitung& B) { return B.SetzeFeld(Welche, BildwahlFeld_, *Name); });
  }
  if (!R) return Melde(R.Grund);
  Bildwahl_.reset();
  Getippt_.clear();
  Melde(BildwahlFeld_.empty() ? "background " + *Name : BildwahlFeld_ + " = " + *Name);
}

void Oberflaeche::ZeichneBildwahl(platform::EditorScreen& Z) {
  if (!Bildwahl_) return;
  Bildwahl& W = *Bildwahl_;
  W.Filtere(Getippt_);
  // As high as the rows it shows.
  const auto& Namen = W.Gezeigt();
  // Rounds up to whole rows: 15 names give (15 + 6) / 7 = 3. The clamp keeps room for one row when
  // nothing matches and stops at the four that fit.
  const int Reihen = std::clamp(static_cast<int>((Namen.size() + kSpalten - 1) / kSpalten), 1, kReihen);
  const int H = kGitterY - kY + Reihen * kZelleH + kZeile + 10;
  Deckkasten(Z, kX, kY, kW, H);
  Schreibe(Z, kX + 12, kY + 6, BildwahlTitel_ + ": choose from the pictures that fit", kTitel,
           kW - 24);
  Schreibe(Z, kX + 12, kY + 6 + kZeile,
           "Type to filter by name; arrows, wheel or a click choose; Return (or a click on the "
           "chosen one) takes it; Esc leaves",
           kSchrift, kW - 24);
  const int FilterY = kY + 6 + 2 * kZeile + 4;
  Schreibe(Z, kX + 12, FilterY + 2, "filter:", kName, 48);
  Fuelle(Z.picture, kX + 60, FilterY, 200, kZeile + 4, 0xF0F0F0);
  Schreibe(Z, kX + 63, FilterY + 2, Getippt_ + "_", 0x000000, 194);
  Schreibe(Z, kX + 272, FilterY + 2,
           Namen.empty() ? "no picture's name holds this"
                         : std::to_string(Namen.size()) +
                               (Namen.size() == 1 ? " picture fits" : " pictures fit"),
           Namen.empty() ? kFehler : kBlass, kW - 284);
  // Index of the first name on screen; it must come from the same ErsteReihe call as in
  // Bildwahlereignis, or clicks would hit other pictures than those drawn.
  const std::size_t Erste = W.ErsteReihe(kSpalten, kReihen) * kSpalten;
  for (std::size_t i = Erste; i < Namen.size() && i < Erste + kSpalten * kReihen; ++i) {
    const int Platz = static_cast<int>(i - Erste);
    // Remainder and quotient place the cell: Platz = 9 is column 2 of the second row, so X = 50 +
    // 200 = 250.
    const int X = kGitterX + Platz % kSpalten * kZelleB;
    const int Y = kGitterY + Platz / kSpalten * kZelleH;
    Fuelle(Z.picture, X + 2, Y + 2, kZelleB - 4, kZelleH - 4, kZelle);
    InZelle(Z.picture, Vorschau(Namen[i]), X + 4, Y + 4, kBildB, kBildH);
    const bool Gewaehlt = W.Gewaehlt() == i;
    if (Gewaehlt) Rahmen(Z.picture, X, Y, kZelleB, kZelleH, kWahl, 2);
    Schreibe(Z, X + 5, Y + kZelleH - kZeile - 4, Namen[i], Gewaehlt ? kWahl : kSchrift, kZelleB - 8);
  }
  // More above or below the rows shown.
  const std::size_t Alle = (Namen.size() + kSpalten - 1) / kSpalten;
  const std::size_t Oben = Erste / kSpalten;
  // Written only when rows are hidden: 40 names make 6 rows, and with one scrolled away the line
  // reads "rows 2 to 5 of 6".
  if (Oben > 0 || Oben + kReihen < Alle) {
    Schreibe(Z, kX + 12, kY + H - kZeile - 4,
             "rows " + std::to_string(Oben + 1) + " to " +
                 std::to_string(std::min<std::size_t>(Oben + kReihen, Alle)) + " of " +
                 std::to_string(Alle),
             kBlass, kW - 24);
  }
}

}  // namespace editor
