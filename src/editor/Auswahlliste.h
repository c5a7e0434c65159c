#pragma once
// A list to choose one entry from, as the object list and the level chooser
// show it: the entries in their own order, narrowed to those that hold every
// word the designer typed (case ignored), a cursor that the arrows, the pages
// and Home / End move, and the rows shown following the cursor.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/EditorInput.h"

namespace editor {

// The text in lower case (ASCII), as the lists compare what is typed.
std::string Klein(std::string Text);

class Auswahlliste {
 public:
  struct Eintrag {
    std::vector<std::string> Spalten;  // what a row shows, column by column
    std::string Suchtext;              // what typed words are looked for in
    // Typed exactly (case ignored), it puts the cursor on this entry: an
    // object's number, a file's name.
    std::string Name;
  };

  // `Zeilen`: how many rows are shown at once (a page).
  explicit Auswahlliste(std::vector<Eintrag> Eintraege, std::size_t Zeilen = 30);

  const std::vector<Eintrag>& Eintraege() const { return Eintraege_; }
  // Narrows the list to the entries that hold every word of `Text`; the cursor
  // goes to the entry named `Text`, else to the first one shown.
  void Filtere(const std::string& Text);
  const std::string& Filter() const { return Filter_; }
  // The entries shown, by their place in Eintraege, in order.
  const std::vector<std::size_t>& Treffer() const { return Treffer_; }
  // The entry under the cursor, by its place in Eintraege; none when nothing is shown.
  std::optional<std::size_t> Gewaehlt() const;
  // The cursor and the first row shown, as places in Treffer.
  std::size_t Cursor() const { return Cursor_; }
  std::size_t Oben() const { return Oben_; }
  std::size_t Zeilen() const { return Zeilen_; }

  // Moves the cursor by `Um` rows, at most to the first or the last.
  void Bewege(long Um);
  // Puts the cursor on the row `Reihe` of those shown (a click); false when
  // there is no entry there.
  bool Setze(std::size_t Reihe);
  // Up, Down, PageUp, PageDown, Home, End; false for any other key.
  bool Taste(platform::EditorKey K);

 private:
  // The rows shown follow the cursor.
  void Folge();

  std::vector<Eintrag> Eintraege_;
  std::size_t Zeilen_;
  std::string Filter_;
  std::vector<std::size_t> Treffer_;
  std::size_t Cursor_ = 0;
  std::size_t Oben_ = 0;
};

}  // namespace editor
