#pragma once
// A small game folder of tiny pictures, on tmpfs where there is one: every
// picture the shipped levels and the game itself name, 4 x 3 in a colour of
// its own, with its mask and its turned or open picture NAME_o, and the music
// a level start picks from. Made once, on first use.

#include "support/Testspiel.h"

namespace fuzz {

TestSpielordner& Kleinspiel();

}  // namespace fuzz
