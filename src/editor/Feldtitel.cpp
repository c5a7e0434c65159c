#include "editor/Feldtitel.h"

#include <array>
#include <utility>

namespace editor {

namespace {

// By the file's name: a name means the same for every type that reads it.
// Short enough that the longest, "fly speed (Sprunggeschwindigkeit)", leaves
// room in the panel for a value of seven characters.
constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kKurznamen{{
    {"Typ", "type"},
    {"X", "left edge x"},
    {"Y", "top edge y"},
    {"Breite", "width"},
    {"BreiteTeiler", "width divisor"},
    {"Hoehe", "height"},
    {"HoeheTeiler", "height divisor"},
    {"BildName", "picture"},
    {"Toedlich", "deadly"},
    {"Nr", "list place"},
    {"XMin", "left bound"},
    {"XMax", "right bound"},
    {"YMin", "lower bound"},
    {"YMax", "upper bound"},
    {"XGeschwindigkeit", "x speed"},
    {"YGeschwindigkeit", "y speed"},
    {"Punkte", "points"},
    {"Schuesse", "shots"},
    {"WaffenName", "weapon"},
    {"SchluesselNr", "key number"},
    {"PaarNr", "pair number"},
    {"TuerNr", "door number"},
    {"Laufgeschwindigkeit", "walk speed"},
    {"Sprunggeschwindigkeit", "fly speed"},
}};

}  // namespace

std::string_view Kurzname(const Feld& F) {
  for (const auto& [Name, Kurz] : kKurznamen) {
    if (Name == F.Name) return Kurz;
  }
  return F.Name;
}

std::string Feldtitel(const Feld& F) {
  const std::string_view Kurz = Kurzname(F);
  if (Kurz == F.Name) return std::string(F.Name);
  return std::string(Kurz) + " (" + std::string(F.Name) + ")";
}

}  // namespace editor
