/*
 * Fills one shared folder with tiny pictures and music on the first call and hands the same folder
 * to every later caller. What a target writes into it therefore stays for the next input.
 */
#include "Kleinspiel.h"

#include <cstdint>
#include <string>

#include "Scratch.h"

namespace fuzz {

namespace {

constexpr const char* kBilder[] = {
    "spieler", "mg",     "laser",  "mini",   "schuss",  "strahl",     "heiltrank",
    "ammo",    "d",      "info_b", "info_r", "info_n",  "map_b",      "map_r",
    "map_n",   "exit_b", "exit_r", "exit_n", "gameover", "win",       "start",
    "block",   "boden",  "mauer",  "steg",   "lift",    "lava",       "stacheln",
    "zwirk",   "fahne",  "herz",   "trank",  "portal",  "portal2",    "schluessel",
    "tuer",    "tor",    "ziel",   "gegner1", "gegner2", "himmel",    "abend",
    "nacht"};

}  // namespace

TestSpielordner& Kleinspiel() {
  static TestSpielordner Ordner(ScratchRoot());
  static const bool Fertig = [] {
    // Stepped before each picture, so the first gets 0x1A2B3C and its _o partner the next colour.
    std::uint32_t Farbe = 0x102030;
    for (const char* Name : kBilder) {
      Ordner.Bild(Name, 4, 3, Farbe += 0x0A0B0C);
      Ordner.Bild(std::string(Name) + "_o", 4, 3, Farbe += 0x0A0B0C);
    }
    Ordner.Musik();
    return true;
  }();
  (void)Fertig;
  return Ordner;
}

}  // namespace fuzz
