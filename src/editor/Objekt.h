#pragma once
// One object line of a level file, as the editor holds it: its fields by
// number, what follows the last field its type reads, and the line as it was
// read while nobody has changed it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

struct Objekt {
  std::uint64_t Id = 0;  // stays the object's through every change, undo and redo
  // Fields 1 to the last its type reads (fewer when the line ends early), as
  // UTF-8 text without their commas.
  std::vector<std::string> Felder;
  std::string Rest;  // what follows the comma of the last field; the game ignores it
  // The line's bytes as read, without its line end (none for a new object):
  // written back as they are while the fields are those read from them. A
  // changed object is written in its plain form instead.
  std::optional<std::string> Urtext;
  std::string Zeilenende;  // the line end it was read with

  // A line split as the loader splits it.
  static Objekt AusZeile(std::string_view Text);

  // Field 1 as a number, 0 when it is none.
  int Typ() const;
  // Field 1 is exactly "16": the loader makes it an enemy.
  bool IstGegner() const { return Text(1) == "16"; }
  // A field's text; empty for a field the line does not hold.
  std::string Text(int Nr) const;
  // A field as a whole number as the loader reads it; none when it is not one.
  std::optional<int> Zahl(int Nr) const;
  // The size as the game computes it: field 4 / field 5 and field 6 / field 7.
  std::optional<int> Breite() const;
  std::optional<int> Hoehe() const;

  // Sets a field's text; the line grows to hold it.
  void Setze(int Nr, std::string Wert);

  // The line in plain form, UTF-8, without line end: every number the type
  // reads in decimal, its truth as true or false, each field ended by a comma.
  std::string Normalform() const;

  friend bool operator==(const Objekt&, const Objekt&) = default;
};

// Whole-number division as the loader does it; none for a divisor of 0 or a
// result beyond 32 bits.
std::optional<int> Geteilt(std::optional<int> Zaehler, std::optional<int> Nenner);

}  // namespace editor
