#pragma once
// The fields of the 18 object types by name: which field of a line holds what
// for which type, what kind of value it takes, and a new object's values.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

enum class Feldart {
  Zahl,      // a whole number (32 bits)
  Wahrheit,  // "true" or anything else
  Bild,      // a picture of bilder/ with its mask
  Text,      // free text without commas (the weapon that ammunition is for)
};

struct Feld {
  int Nr;                 // 1 to 17: the field's place in the line
  std::string_view Name;  // the game's name of the value: "X", "PaarNr", "Toedlich"
  Feldart Art;
  std::string_view Bedeutung;  // for people: "x of the left edge"
};

inline constexpr int kTypen = 18;

// The fields that a type reads, in the order of the line; fields 1 to 7 for
// every type. Empty for a type outside 1 to 18.
std::span<const Feld> FelderVon(int Typ);
// The field of that name for the type, or none.
const Feld* FeldNamens(int Typ, std::string_view Name);
const Feld* FeldNummer(int Typ, int Nr);

// What the type is, for people: "moving platform".
std::string_view Typname(int Typ);
// The same with its article: "a moving platform", "an obstacle".
std::string EinTyp(int Typ);
// What the type is for in a level, for the palette's tooltip.
std::string_view Typzweck(int Typ);

// The fields 1 to LetztesFeld of a new object of the type at (X, Y), in the
// shape the shipped levels use: "7,X,Y,200,1,80,1,0,false,boden,NR,".
std::vector<std::string> Vorlage(int Typ, int X, int Y);

}  // namespace editor
