#pragma once
// A test run of a level being edited: the whole game on the level file at
// `Datei` (an absolute path), from fresh globals to their reset at the end.

#include <ostream>
#include <string>

#include "platform/Application.h"

// Plays until the loop ends (the window closes, the script's end); whether the
// figure reached the goal.
bool SpieleTestlauf(platform::Application& App, const std::string& Datei, std::ostream* Spur);
