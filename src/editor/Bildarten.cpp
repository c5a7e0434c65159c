#include "editor/Bildarten.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace editor {

namespace {

enum class Art { Gelaende, Ort, Sache, Tuer, Gegner, Hintergrund, Spiel };

struct Bekannt {
  std::string_view Name;
  Art Was;
};

// The game's own pictures.
constexpr std::array<Bekannt, 58> kBekannte{{
    // Ground, walls, ledges, lifts and what hurts: obstacles and platforms.
    {"boden", Art::Gelaende}, {"block", Art::Gelaende}, {"mauer", Art::Gelaende},
    {"steg", Art::Gelaende}, {"lift", Art::Gelaende}, {"fels", Art::Gelaende},
    {"burgboden", Art::Gelaende}, {"sand", Art::Gelaende}, {"schneeboden", Art::Gelaende},
    {"sims", Art::Gelaende}, {"stacheln", Art::Gelaende}, {"lava", Art::Gelaende},
    // The start, checkpoints, teleporters, the goal.
    {"start", Art::Ort}, {"fahne", Art::Ort}, {"portal", Art::Ort}, {"portal2", Art::Ort},
    {"ziel", Art::Ort},
    // Things to pick up.
    {"zwirk", Art::Sache}, {"trank", Art::Sache}, {"herz", Art::Sache},
    {"schluessel", Art::Sache}, {"ammo", Art::Sache},
    // Shut doors (open, they show "d" and NAME_o).
    {"tuer", Art::Tuer}, {"tor", Art::Tuer},
    {"gegner1", Art::Gegner}, {"gegner2", Art::Gegner},
    {"himmel", Art::Hintergrund}, {"abend", Art::Hintergrund}, {"nacht", Art::Hintergrund},
    {"morgen", Art::Hintergrund}, {"regen", Art::Hintergrund}, {"hoehle", Art::Hintergrund},
    {"burg", Art::Hintergrund}, {"sturm", Art::Hintergrund}, {"wueste", Art::Hintergrund},
    {"schnee", Art::Hintergrund},
    // The game's own: the menu's buttons, the banners, the figure, shots and
    // goo, the weapons (their pickups show them by type), open and mirrored pictures.
    {"info_b", Art::Spiel}, {"info_r", Art::Spiel}, {"map_b", Art::Spiel},
    {"map_r", Art::Spiel}, {"exit_b", Art::Spiel}, {"exit_r", Art::Spiel}, {"win", Art::Spiel},
    {"gameover", Art::Spiel}, {"spieler", Art::Spiel}, {"spieler_o", Art::Spiel},
    {"schuss", Art::Spiel}, {"strahl", Art::Spiel}, {"heiltrank", Art::Spiel},
    {"mg", Art::Spiel}, {"mg_o", Art::Spiel}, {"laser", Art::Spiel}, {"laser_o", Art::Spiel},
    {"mini", Art::Spiel}, {"mini_o", Art::Spiel}, {"d", Art::Spiel}, {"tor_o", Art::Spiel},
    {"gegner2_o", Art::Spiel},
}};

std::optional<Art> ArtVon(const std::string& Name) {
  for (const Bekannt& B : kBekannte) {
    if (B.Name == Name) return B.Was;
  }
  return std::nullopt;
}

// The kind of picture the type's picture field shows; none for a type without one.
std::optional<Art> ArtFuer(int Typ) {
  switch (Typ) {
    case 2: case 7: return Art::Gelaende;
    case 1: case 10: case 12: case 13: case 15: return Art::Ort;
    case 3: case 6: case 9: case 11: return Art::Sache;
    case 14: case 17: return Art::Tuer;
    case 16: return Art::Gegner;
    default: return std::nullopt;
  }
}

bool Passt(const std::string& Name, std::optional<int> Typ, const Dateipruefung& Vorhanden) {
  const std::optional<Art> Ist = ArtVon(Name);
  if (!Typ) return (!Ist || *Ist == Art::Hintergrund) && !Bildmangel(Name, false, Vorhanden);
  const std::optional<Art> Soll = ArtFuer(*Typ);
  if (!Soll) return false;
  if (Ist ? *Ist != *Soll : *Soll == Art::Gegner && !Name.starts_with("gegner1") &&
                                !Name.starts_with("gegner2")) {
    return false;
  }
  if (Bildmangel(Name, true, Vorhanden)) return false;
  // The pictures the object shows later in play.
  const bool Offen = *Typ == 17 || (*Typ == 16 && Name.starts_with("gegner2"));
  return !Offen || !Bildmangel(Name + "_o", true, Vorhanden);
}

}  // namespace

std::vector<std::string> PassendeBilder(const std::vector<std::string>& Namen,
                                        std::optional<int> Typ, const Dateipruefung& Vorhanden) {
  std::vector<std::string> Liste;
  for (const std::string& Name : Namen) {
    // NAME_o beside NAME is its mirrored or open picture, never chosen by itself.
    const bool Gegenbild =
        Name.ends_with("_o") &&
        std::find(Namen.begin(), Namen.end(), Name.substr(0, Name.size() - 2)) != Namen.end();
    if (!Gegenbild && Passt(Name, Typ, Vorhanden)) Liste.push_back(Name);
  }
  return Liste;
}

}  // namespace editor
