#pragma once
// Which pictures of bilder/ fit where: the game's own pictures by what the game
// shows them as (ground, places, things to pick up, doors, enemies,
// backgrounds, and those it keeps for itself: the menu, the banners, the
// figure, shots, the weapons in hand, mirrored and open pictures), read off
// its code and its levels. A picture of a designer's own fits every object
// and the background, but an enemy takes only pictures named "gegner1..." or
// "gegner2...", the names the game moves it by.

#include <optional>
#include <string>
#include <vector>

#include "editor/Regeln.h"

namespace editor {

// Of the names of bilder/'s pictures (without .bmp and without the masks), those
// that fit the picture field of the type (1 to 18), or the level's background
// (no type); in the order given. An object's picture needs its mask, a door
// (type 17) its open picture NAME_o, a shooting enemy its mirror NAME_o.
std::vector<std::string> PassendeBilder(const std::vector<std::string>& Namen,
                                        std::optional<int> Typ, const Dateipruefung& Vorhanden);

}  // namespace editor
