#pragma once
#include "shell/Optionen.h"

// zwirk --headless: exit 0 at the end of the run, 2 for unusable arguments.
int HeadlessSpielen(const Optionen& O);
// zwirk --check FILE: 0 when the level is sound, 1 otherwise.
int LevelPruefen(const Optionen& O);
// zwirk: the game in its window.
int FensterSpielen(const Optionen& O);
