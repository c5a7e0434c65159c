// The window's lists: the object list in file order (O) and moving an object
// in that order, the level chooser (Ctrl+O) and the new level's name
// (Ctrl+N), and opening another level in the same window.

#include <algorithm>
#include <filesystem>

#include "editor/Leveldateien.h"
#include "editor/Objektliste.h"
#include "editor/Oberflaeche.h"
#include "platform/Error.h"

namespace editor {

using platform::EditorEvent;
using platform::EditorKey;
namespace fs = std::filesystem;

namespace {

// Shows objects or levels in one shared list, Liste_, whose Levels flag decides what taking a row
// means. Listenereignis turns keys, clicks and typed text into a filter, a cursor move or a
// choice, and Waehle then selects the object or goes on to Wechsle. Every switch of level, from
// the list, a typed path or a new name, runs through Wechsle, which asks about unsaved changes by
// ErstSpeichern before it opens the file and resets the editor's state. The filter lives in
// Getippt_, which is compared with the list's own filter before drawing.
constexpr int kZeile = platform::kEditorLine;
// The list's box over the view, and where its rows begin.
constexpr int kX = 20, kY = 20, kB = 760, kH = 460;
// Leaves room above the rows for the title and the filter box, one line each.
constexpr int kReihenY = kY + 6 + 2 * kZeile + 10;
// Whole rows between the filter box and the help line at the foot, rounded down; a line of 14
// pixels would give (434 - 42) / 14 = 28.
constexpr std::size_t kReihen = (kH - (kReihenY - kY) - kZeile - 10) / kZeile;
// Where each column of a row begins, from the box's left edge.
constexpr int kObjektspalten[] = {8, 44, 110, 260, 330, 400};
// Both tables hold left edges only; a column ends where the next begins, and ZeichneListe leaves
// out cells beyond the table's end.
constexpr int kLevelspalten[] = {8, 340, 460};

// The character a key types into the list, when the script types by keys.
std::string Zeichen(EditorKey K) {
  const auto Name = platform::EditorKeyName(K);
  // Keys whose name is a single character type that name; a key that stands for no character gives
  // an empty string, so the caller can append the result without a test.
  if (Name.size() == 1) return std::string(Name);
  if (K == EditorKey::Space) return " ";
  if (K == EditorKey::Minus) return "-";
  return "";
}

}  // namespace

void Oberflaeche::ZeigeObjektliste() {
  if (S_.Dokument().Anzahl() == 0) return Melde("the level has no objects");
  Liste_ = Liste_t{false, Auswahlliste(Objektzeilen(S_.Dokument()), kReihen)};
  Getippt_.clear();
  // The cursor starts on the selection's first object.
  if (!E_.Auswahl().empty()) {
    if (const auto I = S_.Dokument().Index(E_.Auswahl().front())) {
      // Bewege moves by a distance, so the object's index serves as the distance from the first
      // row; this holds while the rows stand in file order and nothing is filtered yet.
      Liste_->Zeilen.Bewege(static_cast<long>(*I));
    }
  }
}

void Oberflaeche::ZeigeLevelwahl() {
  Liste_ = Liste_t{true, Auswahlliste(Leveldateien(S_.Pfad().parent_path(), S_.Pfad()), kReihen)};
  Getippt_.clear();
  // The cursor starts on the open level.
  const auto& Alle = Liste_->Zeilen.Eintraege();
  const auto Offen = std::find_if(Alle.begin(), Alle.end(), [&](const Auswahlliste::Eintrag& E) {
    return E.Name == S_.Pfad().filename().string();
  });
  if (Offen != Alle.end()) Liste_->Zeilen.Bewege(Offen - Alle.begin());
}

void Oberflaeche::FrageNeuenLevel() {
  Frage("name of the new level? (beside " + S_.Name() + " unless a path is given)",
        [this](const std::string& A) {
          if (A.empty()) return;
          const std::string Name = Levelname(S_, A);
          std::error_code Fehler;
          // With the error code, exists does not throw; a path that cannot be examined counts as
          // free and goes on to Wechsle, which reports a failure to open.
          if (fs::exists(Levelpfad(S_.Ort(), Name), Fehler)) {
            return Melde(Name + " exists already; Ctrl+O opens it");
          }
          Wechsle(Name, true);
        });
}

// Gives the row on screen, counted from the topmost one shown, not an index into the entries; the
// scrolling is left to the list's Setze.
std::optional<std::size_t> Oberflaeche::Listenreihe(int X, int Y) const {
  // Points above the rows must be turned away before the division, which would round those less
  // than one line above up to row 0.
  if (!Liste_ || X < kX || X >= kX + kB || Y < kReihenY) return std::nullopt;
  const auto Reihe = static_cast<std::size_t>((Y - kReihenY) / kZeile);
  if (Reihe >= Liste_->Zeilen.Zeilen()) return std::nullopt;
  return Reihe;
}

bool Oberflaeche::Listenereignis(const EditorEvent& E) {
  using Kind = EditorEvent::Kind;
  // An open question comes before the list, and the closing of the window is left to the caller.
  if (!Liste_ || Frage_ || E_.Frage() || E.kind == Kind::Close) return false;
  Auswahlliste& L = Liste_->Zeilen;
  const auto Schliessen = [this] {
    Liste_.reset();
    Getippt_.clear();
  };
  // Taking a row or a typed path destroys the list that L refers to, so the callers below return
  // right after this and do not touch L again.
  const auto Nehmen = [&] {
    if (const auto I = L.Gewaehlt()) return Waehle(*I);
    // Only the level chooser can go on without a match, by reading the filter as a path; in the
    // object list it ends here and the list stays open.
    if (!Liste_->Levels || L.Filter().empty()) return Melde("nothing matches " + L.Filter());
    // A path typed in the chooser, that no level of the folder matches.
    const std::string Name = Levelname(S_, L.Filter());
    std::error_code Fehler;
    if (!fs::is_regular_file(Levelpfad(S_.Ort(), Name), Fehler)) {
      return Melde("there is no level " + Name + "; Ctrl+N makes a new one");
    }
    Schliessen();
    Wechsle(Name, false);
  };
  switch (E.kind) {
    case Kind::Answer:
      Getippt_ = E.text;
      // The answer carries the whole text, so it replaces what was typed; the list is filtered
      // again only if the text differs from its filter.
      if (L.Filter() != Getippt_) L.Filtere(Getippt_);
      Nehmen();
      return true;
    case Kind::Cancel: Schliessen(); return true;
    case Kind::KeyUp: E_.Ereignis(E); return true;
    case Kind::KeyDown:
    case Kind::KeyTap:
      // Only the modifiers are noted as held, because other keys type into the filter here.
      if (E.kind == Kind::KeyDown &&
          (E.key == EditorKey::Ctrl || E.key == EditorKey::Shift || E.key == EditorKey::Alt)) {
        E_.Halte(E.key);
      }
      // With Ctrl held a key is a shortcut, not text, so it is swallowed instead of landing in the
      // filter.
      if (E_.Gehalten(EditorKey::Ctrl)) return true;
      if (E.key == EditorKey::Esc) {
        Schliessen();
      } else if (E.key == EditorKey::Return) {
        Nehmen();
      } else if (!L.Taste(E.key)) {
        // Typed as keys (the headless editor's script); the window types text.
        if (E.key == EditorKey::Backspace && !Getippt_.empty()) Getippt_.pop_back();
        Getippt_ += Zeichen(E.key);
        if (L.Filter() != Getippt_) L.Filtere(Getippt_);
      }
      return true;
    case Kind::Wheel: L.Bewege(-3L * E.steps); return true;
    case Kind::Press:
    case Kind::Click:
      if (E.button != platform::MouseButton::Left) return true;
      // A click outside the box closes the list, while one on a row takes that row at once,
      // without a second click.
      if (E.x < kX || E.x >= kX + kB || E.y < kY || E.y >= kY + kH) {
        Schliessen();
      } else if (const auto Reihe = Listenreihe(E.x, E.y); Reihe && L.Setze(*Reihe)) {
        Nehmen();
      }
      return true;
    default: return true;  // the pointer moves under the list
  }
}

// Takes an index into all the entries, not into the filtered ones. The flag and the name are
// copied out first, because the reset destroys the list they come from.
void Oberflaeche::Waehle(std::size_t Eintrag) {
  const bool Levels = Liste_->Levels;
  const std::string Name = Liste_->Zeilen.Eintraege()[Eintrag].Name;
  Liste_.reset();
  Getippt_.clear();
  if (Levels) {
    const std::string Datei = Levelname(S_, Name);
    std::error_code Fehler;
    // Compares the files themselves, so another spelling of the same path is recognised too; if
    // the comparison fails it gives false and the switch goes ahead.
    if (fs::equivalent(Levelpfad(S_.Ort(), Datei), S_.Pfad(), Fehler)) {
      return Melde(S_.Name() + " is open already");
    }
    return Wechsle(Datei, false);
  }
  const Leveldokument& D = S_.Dokument();
  // An object's row number is also its index in the level, which is why Eintrag can be used
  // directly below.
  if (Eintrag >= D.Anzahl()) return;
  E_.Waehle({D[Eintrag].Id});
  E_.Zeige(Eintrag);
  Melde("object " + Name + " (line " + std::to_string(Leveldokument::Zeile(Eintrag)) + "): " +
        EinTyp(D[Eintrag].Typ()));
}

void Oberflaeche::Umreihen(int Um) {
  if (E_.Auswahl().size() != 1) return Melde("select one object to move it in the file's order");
  const std::uint64_t Id = E_.Auswahl().front();
  if (!E_.Befehl([&](Bearbeitung& B) { return B.Umreihen(Id, Um); })) return;
  // Looked up anew by its Id, since the move has changed the index; index 4 is reported as object
  // 5.
  const std::size_t I = *S_.Dokument().Index(Id);
  Melde(EinTyp(S_.Dokument()[I].Typ()) + " is now object " + std::to_string(I + 1) + " (line " +
        std::to_string(Leveldokument::Zeile(I)) + ")");
}

// Runs Dann at once when nothing is unsaved, otherwise after a "no" or after a "yes" whose saving
// succeeded. A failed save or another answer leaves Dann undone, so the open level stays.
void Oberflaeche::ErstSpeichern(const std::string& Ohne, std::function<void()> Dann) {
  if (!S_.Ungespeichert()) return Dann();
  // The answer comes through a callback, so Ohne and Dann are captured as copies rather than as
  // references to this call's parameters.
  Frage("unsaved changes in " + S_.Name() + ": save them first?",
        [this, Ohne, Dann](const std::string& A) {
          if (A == "no" || A == "n" || A == "nein") {
            Melde(Ohne);
            Dann();
          } else if (A == "yes" || A == "y" || A == "ja") {
            if (const auto Grund = S_.Speichern()) return Melde(*Grund);
            Melde("saved " + S_.Name());
            Dann();
          }
        },
        true);
}

void Oberflaeche::Wechsle(const std::string& Datei, bool Neu) {
  // A drag still going on ends here: its step is the level's and autosaved.
  S_.BeendeFolge();
  ErstSpeichern("not saved; the autosave keeps the changes to " + S_.Name(), [this, Datei, Neu] {
    // A failure returns before the resets below, so selection, view and the other state stay as
    // they were.
    try {
      S_.Oeffnen(Datei);
    } catch (const platform::Error& e) {
      return Melde(std::string("not opened: ") + e.what());
    }
    // The editor starts on it as on the level it was started with.
    Gewaehlt_.reset();
    Fuellstueck_.reset();
    Fuellanfang_.reset();
    Problem_.reset();
    Checkpunkt_ = 0;
    LetzteAufnahme_.reset();
    // The selection holds Ids of the level that was open before, which mean nothing in the new
    // one.
    E_.Waehle({});
    Ansicht& A = E_.Sicht();
    // Only position and zoom go back to their defaults; the view's other members keep their
    // values.
    A.Links = Ansicht{}.Links;
    A.Oben = Ansicht{}.Oben;
    A.Zoom = Ansicht{}.Zoom;
    Melde(Neu ? "new level " + S_.Name() + ": a start, ground and the goal; Ctrl+S writes it"
              : "opened " + S_.Name());
    if (const auto Angebot = E_.Frage()) Melde(*Angebot);
  });
}

void Oberflaeche::ZeichneListe(platform::EditorScreen& Z) {
  if (!Liste_) return;
  Auswahlliste& L = Liste_->Zeilen;
  // The window types into Getippt_ without an event.
  if (L.Filter() != Getippt_) L.Filtere(Getippt_);
  // Cut to the picture's bounds, so a box reaching past the edge sets no pixel outside.
  const auto Fuelle = [&](int X, int Y, int W, int H, std::uint32_t Farbe) {
    for (int y = std::max(Y, 0); y < std::min(Y + H, Z.picture.Height()); ++y) {
      for (int x = std::max(X, 0); x < std::min(X + W, Z.picture.Width()); ++x) {
        Z.picture.SetPixel(x, y, Farbe);
      }
    }
  };
  // Text ends at Bis or 10 pixels before the box's right edge, whichever comes first.
  const auto Schreibe = [&](int X, int Y, std::string Text, std::uint32_t Farbe, int Bis) {
    Z.texts.push_back({X, Y, std::move(Text), Farbe, X, Y, std::min(Bis, kX + kB - 10) - X, kZeile});
  };
  constexpr std::uint32_t kTitel = 0xFFD200, kSchrift = 0xE0E0E0, kCursor = 0x34506C;
  Fuelle(kX, kY, kB, kH, kTitel);
  // Filled one pixel smaller on each side over the first box, which leaves a thin border in the
  // title's colour.
  Fuelle(kX + 1, kY + 1, kB - 2, kH - 2, 0x101418);
  const std::size_t Alle = L.Eintraege().size(), Gezeigt = L.Treffer().size();
  const std::string Anzahl = Gezeigt == Alle ? std::to_string(Alle)
                                             : std::to_string(Gezeigt) + " of " + std::to_string(Alle);
  Schreibe(kX + 8, kY + 6,
           Liste_->Levels ? "Open a level of " + S_.Pfad().parent_path().string() + " (" + Anzahl + ")"
                          : "Objects in file order (" + Anzahl + ")",
           kTitel, kX + kB);
  Fuelle(kX + 8, kY + 6 + kZeile + 2, kB - 16, kZeile + 2, 0xF0F0F0);
  Schreibe(kX + 10, kY + 6 + kZeile + 3, Getippt_ + "_", 0x000000, kX + kB);
  const auto* Spalten = Liste_->Levels ? std::begin(kLevelspalten) : std::begin(kObjektspalten);
  const auto* SpaltenEnde = Liste_->Levels ? std::end(kLevelspalten) : std::end(kObjektspalten);
  for (std::size_t Reihe = 0; Reihe < L.Zeilen() && L.Oben() + Reihe < Gezeigt; ++Reihe) {
    const int Y = kReihenY + static_cast<int>(Reihe) * kZeile;
    if (L.Oben() + Reihe == L.Cursor()) Fuelle(kX + 4, Y, kB - 8, kZeile, kCursor);
    // Two steps: the row plus the scroll offset gives a place in the matches, and the match gives
    // the index of the entry.
    const auto& Eintrag = L.Eintraege()[L.Treffer()[L.Oben() + Reihe]];
    for (std::size_t S = 0; S < Eintrag.Spalten.size() && Spalten + S < SpaltenEnde; ++S) {
      // The first object column starts at 20 + 8 = 28 and ends at 20 + 44 - 4 = 60, four pixels
      // before the second.
      const int Bis = Spalten + S + 1 < SpaltenEnde ? kX + Spalten[S + 1] - 4 : kX + kB;
      Schreibe(kX + Spalten[S], Y, Eintrag.Spalten[S], S == 0 ? kTitel : kSchrift, Bis);
    }
  }
  if (Gezeigt == 0) Schreibe(kX + 8, kReihenY, "nothing matches", kSchrift, kX + kB);
  if (Gezeigt > L.Zeilen()) {
    // Where the rows shown lie in the whole list: a bar at the right edge.
    const int Hoehe = static_cast<int>(L.Zeilen()) * kZeile;
    // Scales a row count to the bar's height: of 100 matches with 25 rows shown from the 50th on,
    // the bar begins halfway down and is a quarter as high.
    const auto Teil = [&](std::size_t N) { return static_cast<int>(N * Hoehe / Gezeigt); };
    Fuelle(kX + kB - 8, kReihenY, 4, Hoehe, 0x34383C);
    Fuelle(kX + kB - 8, kReihenY + Teil(L.Oben()), 4,
           std::max(4, Teil(L.Oben() + L.Zeilen()) - Teil(L.Oben())), kSchrift);
  }
  Schreibe(kX + 8, kY + kH - kZeile - 6,
           Liste_->Levels
               ? "type to narrow or a path; arrows, PageUp/PageDown; Return or a click opens; Esc closes"
               : "type a type, picture or number; arrows, PageUp/PageDown; Return or a click selects; "
                 "Esc closes",
           kSchrift, kX + kB);
}

}  // namespace editor
