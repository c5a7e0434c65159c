/*
 * Filters a list of entries and moves a cursor through the matches. Treffer_ holds indices into
 * Eintraege_, Cursor_ is a position in Treffer_, and Oben_ is the first match on view. Filtering
 * and moving end in Folge, which scrolls the cursor back into view.
 */
#include "editor/Auswahlliste.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace editor {

std::string Klein(std::string Text) {
  // The cast to unsigned char matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(Text.begin(), Text.end(), Text.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return Text;
}

// At least one row, since with none Folge would scroll past the cursor.
Auswahlliste::Auswahlliste(std::vector<Eintrag> Eintraege, std::size_t Zeilen)
    : Eintraege_(std::move(Eintraege)), Zeilen_(std::max<std::size_t>(1, Zeilen)) {
  for (Eintrag& E : Eintraege_) E.Suchtext = Klein(E.Suchtext);
  Filtere("");
}

void Auswahlliste::Filtere(const std::string& Text) {
  Filter_ = Text;
  std::vector<std::string> Woerter;
  std::istringstream Teile(Klein(Text));
  for (std::string Wort; Teile >> Wort;) Woerter.push_back(Wort);
  const std::string Genau = Klein(Text);
  Treffer_.clear();
  Cursor_ = 0;
  for (std::size_t i = 0; i < Eintraege_.size(); ++i) {
    const Eintrag& E = Eintraege_[i];
    // Every word must occur somewhere, in any order; without words, all entries match.
    const bool Passt = std::all_of(Woerter.begin(), Woerter.end(), [&](const std::string& W) {
      return E.Suchtext.find(W) != std::string::npos;
    });
    if (!Passt) continue;
    // The size before the push is the position this entry is about to get, so the cursor starts on
    // an exact name.
    if (!Genau.empty() && Klein(E.Name) == Genau) Cursor_ = Treffer_.size();
    Treffer_.push_back(i);
  }
  Oben_ = 0;
  Folge();
}

std::optional<std::size_t> Auswahlliste::Gewaehlt() const {
  // Without matches the cursor stays at 0, which is already out of range.
  if (Cursor_ >= Treffer_.size()) return std::nullopt;
  return Treffer_[Cursor_];
}

void Auswahlliste::Bewege(long Um) {
  if (Treffer_.empty()) return;
  const long Letzte = static_cast<long>(Treffer_.size()) - 1;
  Cursor_ = static_cast<std::size_t>(std::clamp(static_cast<long>(Cursor_) + Um, 0L, Letzte));
  Folge();
}

bool Auswahlliste::Setze(std::size_t Reihe) {
  // Reihe counts from the top visible row, so a valid one needs no scrolling.
  if (Reihe >= Zeilen_ || Oben_ + Reihe >= Treffer_.size()) return false;
  Cursor_ = Oben_ + Reihe;
  return true;
}

bool Auswahlliste::Taste(platform::EditorKey K) {
  using platform::EditorKey;
  const long Seite = static_cast<long>(Zeilen_);
  const long Alle = static_cast<long>(Treffer_.size());
  switch (K) {
    case EditorKey::Up: Bewege(-1); return true;
    case EditorKey::Down: Bewege(1); return true;
    case EditorKey::PageUp: Bewege(-Seite); return true;
    case EditorKey::PageDown: Bewege(Seite); return true;
    // A step of the whole count overshoots on purpose; Bewege clamps it to the first or last
    // match.
    case EditorKey::Home: Bewege(-Alle); return true;
    case EditorKey::End: Bewege(Alle); return true;
    default: return false;
  }
}

void Auswahlliste::Folge() {
  if (Cursor_ < Oben_) Oben_ = Cursor_;
  // With 10 rows and the cursor at 12, Oben_ becomes 3 and rows 3 to 12 show.
  if (Cursor_ >= Oben_ + Zeilen_) Oben_ = Cursor_ + 1 - Zeilen_;
}

}  // namespace editor
