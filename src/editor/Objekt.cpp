/*
 * Splits a level line into fields, reads them as text, numbers or a size, and joins them into a
 * line again. Zahl reads through Text, and Typ, Breite and Hoehe read through Zahl, so an
 * unreadable field gives type 0 or no size instead of an exception.
 */
#include "editor/Objekt.h"

#include <limits>

#include "editor/Felder.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "shell/Levelformat.h"

namespace editor {

Objekt Objekt::AusZeile(std::string_view Text) {
  Objekt O;
  std::size_t Pos = 0;
  // Only field 1 is wanted until its text tells, through LetztesFeld, how many fields to split
  // off.
  int Bis = 1;
  while (static_cast<int>(O.Felder.size()) < Bis) {
    const std::size_t Komma = Text.find(',', Pos);
    // Text with no comma after it never becomes a field: a line without any comma leaves Felder
    // empty and goes whole into Rest.
    if (Komma == std::string_view::npos) break;
    O.Felder.emplace_back(Text.substr(Pos, Komma - Pos));
    Pos = Komma + 1;
    if (O.Felder.size() == 1) Bis = LetztesFeld(O.Felder.front());
  }
  O.Rest = std::string(Text.substr(Pos));
  return O;
}

int Objekt::Typ() const { return Zahl(1).value_or(0); }

std::string Objekt::Text(int Nr) const {
  return Nr >= 1 && Nr <= static_cast<int>(Felder.size())
             ? Felder[static_cast<std::size_t>(Nr - 1)]
             : std::string();
}

std::optional<int> Objekt::Zahl(int Nr) const {
  try {
    return platform::StrToInt(Text(Nr));
  } catch (const platform::ConvertError&) {
    return std::nullopt;
  }
}

std::optional<int> Geteilt(std::optional<int> Zaehler, std::optional<int> Nenner) {
  if (!Zaehler || !Nenner || *Nenner == 0) return std::nullopt;
  // Divided in 64 bits because -2147483648 / -1 is 2147483648, one more than an int holds. No
  // other quotient leaves the range, so only the upper bound is tested.
  const std::int64_t Ergebnis = std::int64_t{*Zaehler} / *Nenner;
  if (Ergebnis > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(Ergebnis);
}

std::optional<int> Objekt::Breite() const { return Geteilt(Zahl(4), Zahl(5)); }
std::optional<int> Objekt::Hoehe() const { return Geteilt(Zahl(6), Zahl(7)); }

void Objekt::Setze(int Nr, std::string Wert) {
  if (Nr < 1) return;
  if (static_cast<int>(Felder.size()) < Nr) Felder.resize(static_cast<std::size_t>(Nr));
  Felder[static_cast<std::size_t>(Nr - 1)] = std::move(Wert);
}

std::string Objekt::Normalform() const {
  std::vector<std::string> Plain = Felder;
  const std::size_t Anzahl =
      Felder.empty() ? 0 : static_cast<std::size_t>(LetztesFeld(Felder.front()));
  if (Plain.size() < Anzahl) Plain.resize(Anzahl);
  const int T = Typ();
  for (std::size_t i = 0; i < Plain.size(); ++i) {
    const int Nr = static_cast<int>(i) + 1;
    const Feld* F = FeldNummer(T, Nr);
    // Field 1 stays as written: its text chooses the fields that follow.
    if (F == nullptr || Nr == 1) continue;
    if (F->Art == Feldart::Zahl) {
      if (const auto Wert = Zahl(Nr)) Plain[i] = std::to_string(*Wert);
    } else if (F->Art == Feldart::Wahrheit) {
      // Anything but the exact text "true" becomes "false", also the empty text of a padded field.
      Plain[i] = Plain[i] == "true" ? "true" : "false";
    }
  }
  std::string Zeile;
  for (const std::string& Wert : Plain) Zeile += Wert + ",";
  return Zeile + Rest;
}

}  // namespace editor
