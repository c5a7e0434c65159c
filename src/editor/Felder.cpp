/*
 * Tells which fields each of the 18 object types has in its line and builds the line of a new
 * object. Constant arrays list the fields, and one table, indexed by type minus one, joins them to
 * a name and default values. Lookups in that table pass one range check, so a type outside 1 to 18
 * yields an empty list, a null pointer or a fallback text. The spans and pointers handed out refer
 * to data that lives as long as the program.
 */
#include "editor/Felder.h"

#include <array>

#include "shell/Levelformat.h"

namespace editor {

namespace {

using enum Feldart;

constexpr Feld kTyp{1, "Typ", Zahl, "type, 1 to 18"};
constexpr Feld kX{2, "X", Zahl, "x of the left edge"};
constexpr Feld kY{3, "Y", Zahl, "y of the top edge (y grows upward)"};
constexpr Feld kBreite{4, "Breite", Zahl, "width, divided by BreiteTeiler"};
constexpr Feld kBreiteTeiler{5, "BreiteTeiler", Zahl, "divisor of the width"};
constexpr Feld kHoehe{6, "Hoehe", Zahl, "height, divided by HoeheTeiler"};
constexpr Feld kHoeheTeiler{7, "HoeheTeiler", Zahl, "divisor of the height"};
// Ammunition holds a weapon name in field 10 instead, so this entry must stay out of its list.
constexpr Feld kBild{10, "BildName", Bild, "picture"};
constexpr Feld kToedlich{9, "Toedlich", Wahrheit, "deadly to the touch"};
constexpr Feld kNr{11, "Nr", Zahl, "its own place among the objects that are not enemies"};

// Fields 1 to 7, then those of the type.
template <typename... Weitere>
constexpr std::array<Feld, 7 + sizeof...(Weitere)> Mit(Weitere... Felder) {
  // The length follows from the arguments. They must be passed in the order of the line, because
  // nothing sorts them afterwards.
  return {kTyp, kX, kY, kBreite, kBreiteTeiler, kHoehe, kHoeheTeiler, Felder...};
}

constexpr auto kNurBild = Mit(kBild);
// These types list no picture field, though their templates still write a name into field 10.
constexpr auto kOhneBild = Mit();
constexpr auto kPlattform = Mit(kToedlich,
                                kBild,
                                kNr,
                                Feld{12, "XMin", Zahl, "left bound of its path"},
                                Feld{13, "XMax", Zahl, "right bound of its path"},
                                Feld{14, "YMin", Zahl, "lower bound of its path"},
                                Feld{15, "YMax", Zahl, "upper bound of its path"},
                                Feld{16, "XGeschwindigkeit", Zahl, "pixels a tick sideways"},
                                Feld{17, "YGeschwindigkeit", Zahl, "pixels a tick upward"});
constexpr auto kZwirk = Mit(Feld{8, "Punkte", Zahl, "points"}, kBild);
constexpr auto kHinderniss = Mit(kToedlich, kBild, kNr);
constexpr auto kMunition = Mit(Feld{8, "Schuesse", Zahl, "shots"},
                               Feld{10, "WaffenName", Text, "the weapon it is for: mg, laser, mini"});
constexpr auto kSchluessel = Mit(Feld{8, "SchluesselNr", Zahl, "the key's number"}, kBild);
constexpr auto kTeleporter = Mit(Feld{8, "PaarNr", Zahl, "pair number of the teleporters"}, kBild);
constexpr Feld kTuerNr{11, "TuerNr", Zahl, "door number (read by nothing)"};
constexpr auto kTuer5 = Mit(kBild, kTuerNr);
constexpr auto kGegner = Mit(kBild,
                             Feld{11, "Laufgeschwindigkeit", Zahl, "walking speed"},
                             Feld{12, "Sprunggeschwindigkeit", Zahl, "flying speed"});
constexpr auto kTuer = Mit(Feld{8, "SchluesselNr", Zahl, "the number of the key that opens it"},
                           kBild, kTuerNr);

struct Typbeschreibung {
  std::string_view Name;
  std::span<const Feld> Felder;
  // A new object: fields 4 to 10 and what follows, as the shipped levels write them.
  std::string_view Vorlage;
};

// A row's position is the type number less one, so rows must not be reordered, and a row missing
// at the end would still compile as an empty description. The template of type 3 means width 30 /
// 1, height 30 / 1, 10 points, false in field 9 and the picture zwirk.
const std::array<Typbeschreibung, kTypen> kBeschreibungen{{
    {"start marker", kNurBild, "40,1,100,1,0,false,start"},
    {"moving platform", kPlattform, "120,1,20,1,0,false,lift"},
    {"points", kZwirk, "30,1,30,1,10,false,zwirk"},
    {"mg", kOhneBild, "40,1,20,1,0,false,mg"},
    {"laser", kOhneBild, "40,1,20,1,0,false,laser"},
    {"healing potion", kNurBild, "20,1,30,1,0,false,trank"},
    {"obstacle", kHinderniss, "200,1,80,1,0,false,boden"},
    {"ammunition", kMunition, "30,1,20,1,20,false,mg"},
    {"extra life", kNurBild, "30,1,30,1,0,false,herz"},
    {"checkpoint", kNurBild, "40,1,100,1,0,false,fahne"},
    {"key", kSchluessel, "30,1,20,1,5,false,schluessel"},
    {"teleporter", kTeleporter, "60,1,100,1,1,false,portal"},
    {"teleporter destination", kTeleporter, "60,1,100,1,1,false,portal2"},
    {"door for key 5", kTuer5, "40,1,160,1,0,false,tuer"},
    {"goal", kNurBild, "60,1,120,1,0,false,ziel"},
    {"enemy", kGegner, "40,1,40,1,0,false,gegner1"},
    {"door", kTuer, "40,1,160,1,2,false,tor"},
    {"minigun", kOhneBild, "40,1,20,1,0,false,mini"},
}};

// Null for a type out of range; the callers test for it before they use the result.
const Typbeschreibung* Beschreibung(int Typ) {
  if (Typ < 1 || Typ > kTypen) return nullptr;
  return &kBeschreibungen[static_cast<std::size_t>(Typ - 1)];
}

}  // namespace

std::span<const Feld> FelderVon(int Typ) {
  const Typbeschreibung* B = Beschreibung(Typ);
  return B != nullptr ? B->Felder : std::span<const Feld>{};
}

// An unknown type gives an empty span, so the loop does not run and the result is null. One place
// can have several names: field 11 is Nr for type 7 and TuerNr for type 17.
const Feld* FeldNamens(int Typ, std::string_view Name) {
  for (const Feld& F : FelderVon(Typ)) {
    if (F.Name == Name) return &F;
  }
  return nullptr;
}

const Feld* FeldNummer(int Typ, int Nr) {
  for (const Feld& F : FelderVon(Typ)) {
    if (F.Nr == Nr) return &F;
  }
  return nullptr;
}

// Never empty, which EinTyp relies on when it looks at the first letter.
std::string_view Typname(int Typ) {
  const Typbeschreibung* B = Beschreibung(Typ);
  return B != nullptr ? B->Name : "unknown type";
}

// The texts stand in the order of the type numbers, like kBeschreibungen, and both must grow
// together with kTypen.
std::string_view Typzweck(int Typ) {
  static constexpr std::array<std::string_view, kTypen> kZweck{{
      "where the figure starts, and starts again without a checkpoint",
      "a platform moving back and forth inside its path; the figure rides it",
      "points to collect",
      "a machine gun to pick up",
      "a laser to pick up",
      "gives back health",
      "ground, walls, ceilings; deadly ones hurt (lava, spikes)",
      "shots for a weapon",
      "one more life",
      "where the figure starts again after losing a life",
      "opens the doors with its number",
      "sends the figure to the last teleporter before it with its pair number",
      "where a teleporter sends the figure",
      "a door that key 5 opens",
      "the level's end",
      "walks or flies and hurts the figure; shots kill it",
      "a door that the key with its number opens",
      "a minigun to pick up",
  }};
  if (Typ < 1 || Typ > kTypen) return "";
  return kZweck[static_cast<std::size_t>(Typ - 1)];
}

// The article depends on the first letter alone: type 7 gives "an obstacle", type 2 "a moving
// platform".
std::string EinTyp(int Typ) {
  const std::string_view Name = Typname(Typ);
  const bool Vokal = std::string_view("aeiou").find(Name.front()) != std::string_view::npos;
  return (Vokal ? "an " : "a ") + std::string(Name);
}

std::vector<std::string> Vorlage(int Typ, int X, int Y) {
  std::vector<std::string> Felder{std::to_string(Typ), std::to_string(X), std::to_string(Y)};
  const Typbeschreibung* B = Beschreibung(Typ);
  // An unknown type has no template, so only its number and place come back.
  if (B == nullptr) return Felder;
  // Cuts the template at its commas into fields 4 to 10. No comma follows the last piece, so its
  // end is the template's size, and Start then becomes size + 1, which ends the loop.
  for (std::size_t Start = 0; Start <= B->Vorlage.size();) {
    std::size_t Ende = B->Vorlage.find(',', Start);
    if (Ende == std::string_view::npos) Ende = B->Vorlage.size();
    Felder.emplace_back(B->Vorlage.substr(Start, Ende - Start));
    Start = Ende + 1;
  }
  switch (Typ) {
    case 2:  // a path 300 px to the right, at 3 px a tick
      // These are fields 11 to 17. At (100, 50) they are Nr 0, XMin 100, XMax 400, YMin and YMax
      // 50, and speeds 3 and 0.
      for (const int Wert : {0, X, X + 300, Y, Y, 3, 0}) Felder.push_back(std::to_string(Wert));
      break;
    case 7: case 14: case 17: Felder.push_back("0"); break;  // Nr or TuerNr
    case 16: Felder.push_back("3"); Felder.push_back("2"); break;
    default: break;
  }
  // Brings the line to the length that LetztesFeld gives for the type: missing fields are added as
  // empty strings, surplus ones cut off.
  Felder.resize(static_cast<std::size_t>(LetztesFeld(Felder.front())));
  return Felder;
}

}  // namespace editor
