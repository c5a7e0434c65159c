#pragma once
// The form that changes several fields of the selection at once: every field
// the selected objects have in common, each filled in with its value (empty
// where they differ), one of them being typed in. Its changes are checked
// before anything is applied: a value that is not of the field's kind is
// refused with the field's name and what it takes.

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "editor/Bearbeitung.h"
#include "editor/Felder.h"

namespace editor {

class Formular {
 public:
  // A value that differs between the selected objects.
  static constexpr const char* kMehrere = "(several)";

  struct Eintrag {
    const Feld* F;
    std::string Vorher;  // the value as it is, or kMehrere
    std::string Text;    // as the designer typed it (empty for kMehrere)
  };

  // The fields with their values now; the one at Fokus is typed in.
  Formular(std::vector<std::pair<const Feld*, std::string>> Felder, std::size_t Fokus = 0);

  const std::vector<Eintrag>& Eintraege() const { return Eintraege_; }
  std::size_t Fokus() const { return Fokus_; }
  // What is typed in the field with the focus: the window types into it.
  // Until the designer types there, the field's value is taken whole: the
  // first character typed replaces it, Backspace clears it (see Abgleich).
  std::string& Getippt() { return Eintraege_[Fokus_].Text; }
  // Whether the field with the focus still holds its value as it came.
  bool Unberuehrt() const { return Frisch_; }
  // Takes what the window typed since the focus came: appended to the value
  // as it came, the typing alone; a character taken back, nothing.
  void Abgleich();

  // Puts a value in a field (the picture chosen from the list), as typed.
  void Setze(std::size_t Nr, std::string Text);

  // Tab / Shift+Tab: the next / previous field, round.
  void Weiter(bool Zurueck);
  void Fokussiere(std::size_t Nr);

  // The fields the designer changed, as (name, value), in the form's order; or,
  // for the first value of the wrong kind, the message that names its field and
  // what it takes (the focus goes to that field).
  std::variant<std::vector<Bearbeitung::Feldwert>, std::string> Aenderungen();

  // The message shown while the form stays open (a refusal), or empty.
  std::string Meldung;

 private:
  std::vector<Eintrag> Eintraege_;
  std::size_t Fokus_ = 0;
  bool Frisch_ = true;
  std::string Ankunft_;  // the field's text as the focus came to it
};

}  // namespace editor
