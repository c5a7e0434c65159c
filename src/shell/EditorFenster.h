#pragma once
// zwirk --edit FILE: the level editor in its window, with test runs in the
// game's window (F5, Shift+F5) and F2 to play the level in the game.

#include <optional>
#include <string>

#include "shell/Optionen.h"

// The editor on O.EditDatei; when the designer leaves with F2, the game plays
// the level. Exit 0 when closed; 2 when the level or the window cannot open.
int EditierenImFenster(const Optionen& O);

// The editor's window on `Datei`; the level to play when the designer left it
// with F2, none when the window was closed. Throws platform::Error when the
// level or the window cannot open.
std::optional<std::string> Editorfenster(const Optionen& O, const std::string& Datei);
