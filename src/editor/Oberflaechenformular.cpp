// The form for several fields of the selection at once: opened with Return,
// Tab / Shift+Tab (or the arrows up and down, or a click) go between its
// fields, Return applies all the changes as one step, Esc leaves it unchanged.

#include <algorithm>
#include <variant>

#include "editor/Feldtitel.h"
#include "editor/Oberflaeche.h"
#include "editor/Tafelzeichen.h"

namespace editor {

using platform::EditorEvent;
using platform::EditorKey;
using namespace tafel;

namespace {

constexpr int kZeile = platform::kEditorLine;
// The form's box over the view, in the window.
constexpr int kX = 40, kY = 16, kW = 720;
constexpr int kReihe = 18;               // a field's row
constexpr int kErste = kY + 2 * kZeile + 16;  // the first field's row
constexpr int kEingabe = 150;            // a field's box, wide enough for any number
constexpr int kKnopfB = 150, kKnopfH = kZeile + 6;
constexpr int kListe = 50;  // the button beside a picture's field that opens the list

int Namensbreite(const Formular& F) {
  std::size_t Laengste = 0;
  for (const Formular::Eintrag& E : F.Eintraege()) {
    if (E.F != nullptr) Laengste = std::max(Laengste, Feldtitel(*E.F).size());
  }
  return static_cast<int>(Laengste) * kZeichenbreite;
}

int Feldkasten(const Formular& F) { return kX + 12 + Namensbreite(F) + 8; }

// Below the rows: the message line, then the buttons Apply and Leave.
int KnopfY(const Formular& F) {
  return kErste + static_cast<int>(F.Eintraege().size()) * kReihe + kZeile + 8;
}

int Hoehe(const Formular& F) { return KnopfY(F) + kKnopfH + 10 - kY; }

bool Drin(int X, int Y, int KX, int KY, int KB, int KH) {
  return X >= KX && X < KX + KB && Y >= KY && Y < KY + KH;
}

}  // namespace

void Oberflaeche::OeffneFormular(std::size_t Fokus) {
  const auto Felder = GemeinsameFelder();
  if (Felder.empty()) return Melde("select an object first: Return edits its fields");
  std::vector<std::pair<const Feld*, std::string>> Werte;
  for (const Feld* F : Felder) Werte.emplace_back(F, Wert(*F));
  Formular_.emplace(std::move(Werte), Fokus);
}

bool Oberflaeche::Formularereignis(const EditorEvent& E) {
  using Kind = EditorEvent::Kind;
  if (!Formular_) return false;
  Formular& F = *Formular_;
  // The window's Return answers with what it typed into the field; a script's
  // answer or typed text stands for the field's whole text.
  if ((E.kind == Kind::Answer && E.text != F.Getippt()) || E.kind == Kind::Type) {
    F.Setze(F.Fokus(), E.text);
  }
  F.Abgleich();  // what the window typed meanwhile
  switch (E.kind) {
    case Kind::Close: Formular_.reset(); return false;
    case Kind::Cancel:
      Formular_.reset();
      Melde("the form is closed; nothing changed");
      return true;
    case Kind::Answer: FormularAnwenden(); return true;
    case Kind::Type: return true;
    case Kind::KeyUp: E_.Ereignis(E); return true;
    case Kind::KeyDown:
    case Kind::KeyTap:
      if (E.kind == Kind::KeyDown) E_.Halte(E.key);
      switch (E.key) {
        case EditorKey::Esc:
          Formular_.reset();
          Melde("the form is closed; nothing changed");
          break;
        case EditorKey::Return: FormularAnwenden(); break;
        case EditorKey::Tab: F.Weiter(E_.Gehalten(EditorKey::Shift)); break;
        case EditorKey::Up: F.Weiter(true); break;
        case EditorKey::Down: F.Weiter(false); break;
        default: break;
      }
      return true;
    case Kind::Move:
    case Kind::Drag: E_.Ereignis(E); return true;
    case Kind::Press:
    case Kind::Click: {
      if (E.button != platform::MouseButton::Left) return true;
      for (std::size_t i = 0; i < F.Eintraege().size(); ++i) {
        const int Y = kErste + static_cast<int>(i) * kReihe;
        if (!Drin(E.x, E.y, kX, Y, kW, kReihe)) continue;
        F.Fokussiere(i);
        const Feld* Eigenes = F.Eintraege()[i].F;
        if (Eigenes != nullptr && Eigenes->Art == Feldart::Bild &&
            Drin(E.x, E.y, Feldkasten(F) + kEingabe + 6, Y, kListe, kReihe)) {
          OeffneBildwahl(false);
          if (Bildwahl_) {  // the field's picture chosen first, as it stands in the form
            BildwahlFuersFormular_ = true;
            const auto& Namen = Bildwahl_->Gezeigt();
            const auto Es = std::find(Namen.begin(), Namen.end(), F.Eintraege()[i].Text);
            if (Es != Namen.end()) Bildwahl_->Waehle(static_cast<std::size_t>(Es - Namen.begin()));
          }
        }
        return true;
      }
      const int KY = KnopfY(F);
      if (Drin(E.x, E.y, kX + 12, KY, kKnopfB, kKnopfH)) {
        FormularAnwenden();
      } else if (Drin(E.x, E.y, kX + 24 + kKnopfB, KY, kKnopfB, kKnopfH)) {
        Formular_.reset();
        Melde("the form is closed; nothing changed");
      }
      return true;
    }
    default: return true;
  }
}

void Oberflaeche::FormularAnwenden() {
  Formular& F = *Formular_;
  auto Liste = F.Aenderungen();
  if (const auto* Grund = std::get_if<std::string>(&Liste)) {
    F.Meldung = *Grund + "; nothing is applied";
    return Melde(F.Meldung);
  }
  const auto& Werte = std::get<std::vector<Bearbeitung::Feldwert>>(Liste);
  if (Werte.empty()) {
    Formular_.reset();
    return Melde("nothing changed");
  }
  const Ids Welche = E_.Auswahl();
  const Ergebnis R = S_.Tue([&](Bearbeitung& B) { return B.SetzeFelder(Welche, Werte); });
  if (!R) {
    F.Meldung = R.Grund + "; nothing is applied";
    return Melde(F.Meldung);
  }
  std::string Text;
  for (const auto& [Name, Wert] : Werte) Text += (Text.empty() ? "" : ", ") + Name + " = " + Wert;
  Formular_.reset();
  Melde(Text + (Werte.size() > 1 ? " (one step)" : ""));
}

void Oberflaeche::ZeichneFormular(platform::EditorScreen& Z) {
  if (!Formular_) return;
  Formular& F = *Formular_;
  F.Abgleich();
  const int H = Hoehe(F);
  Deckkasten(Z, kX, kY, kW, H);
  const Leveldokument& D = S_.Dokument();
  std::string Titel = "Properties of " + std::to_string(E_.Auswahl().size()) +
                      " objects, the fields they have in common";
  if (E_.Auswahl().size() == 1) {
    if (const auto I = D.Index(E_.Auswahl().front())) {
      Titel = "Properties of " + EinTyp(D[*I].Typ()) + ", line " +
              std::to_string(Leveldokument::Zeile(*I));
    }
  }
  Schreibe(Z, kX + 12, kY + 6, Titel, kTitel, kW - 24);
  Schreibe(Z, kX + 12, kY + 6 + kZeile,
           "Tab / Shift+Tab or a click: another field (typing replaces its value); Return "
           "applies all as one step; Esc leaves",
           kSchrift, kW - 24);
  const int Kasten = Feldkasten(F);
  for (std::size_t i = 0; i < F.Eintraege().size(); ++i) {
    const Formular::Eintrag& E = F.Eintraege()[i];
    if (E.F == nullptr) continue;
    const int Y = kErste + static_cast<int>(i) * kReihe;
    const bool Fokus = i == F.Fokus();
    const bool Geaendert = E.Text != E.Vorher && !(E.Vorher == Formular::kMehrere && E.Text.empty());
    Schreibe(Z, kX + 12, Y + 2, Feldtitel(*E.F), Geaendert ? kTitel : kName, Kasten - kX - 18);
    Fuelle(Z.picture, Kasten, Y, kEingabe, kReihe - 2, Fokus ? 0xF0F0F0 : kZelle);
    if (Fokus) Rahmen(Z.picture, Kasten - 1, Y - 1, kEingabe + 2, kReihe, kWahl);
    const bool Leer = E.Text.empty() && E.Vorher == Formular::kMehrere;
    // A value the focus just came to is marked: typing replaces it.
    const bool Markiert = Fokus && F.Unberuehrt() && !E.Text.empty();
    if (Markiert) {
      Fuelle(Z.picture, Kasten + 2, Y + 1,
             std::min(kEingabe - 4, static_cast<int>(E.Text.size()) * kZeichenbreite + 2), kReihe - 4,
             0x3070D0);
    }
    std::string Text = Leer && !Fokus ? std::string(Formular::kMehrere) : E.Text;
    if (Fokus && !Markiert) Text += "_";
    // The end of a long value shows, where the typing goes on.
    const std::size_t Platz = (kEingabe - 6) / kZeichenbreite;
    if (Text.size() > Platz) Text = Text.substr(Text.size() - Platz);
    Schreibe(Z, Kasten + 3, Y + 2, Text,
             Markiert ? 0xFFFFFF : Fokus ? 0x000000 : Leer ? kBlass : kSchrift, kEingabe - 4);
    int Rechts = Kasten + kEingabe + 10;
    if (E.F->Art == Feldart::Bild) {  // the list of the pictures that fit
      Fuelle(Z.picture, Rechts - 4, Y, kListe, kReihe - 2, kZelle);
      Rahmen(Z.picture, Rechts - 4, Y, kListe, kReihe - 2, kSchrift);
      Schreibe(Z, Rechts + 2, Y + 2, "list...", kSchrift, kListe - 6);
      Rechts += kListe + 4;
    }
    Schreibe(Z, Rechts, Y + 2, std::string(E.F->Bedeutung), kBlass, kX + kW - Rechts - 6);
  }
  const int KY = KnopfY(F);
  if (!F.Meldung.empty()) Schreibe(Z, kX + 12, KY - kZeile - 4, F.Meldung, kFehler, kW - 24);
  const char* const Namen[] = {"Apply all (Return)", "Leave (Esc)"};
  for (int i = 0; i < 2; ++i) {
    const int KX = kX + 12 + i * (kKnopfB + 12);
    Fuelle(Z.picture, KX, KY, kKnopfB, kKnopfH, kZelle);
    Rahmen(Z.picture, KX, KY, kKnopfB, kKnopfH, kSchrift);
    Schreibe(Z, KX + 8, KY + 3, Namen[i], kSchrift, kKnopfB - 10);
  }
}

}  // namespace editor
