#pragma once
// zwirk --headless --edit FILE --input SCRIPT [--until MS]: the editor without
// a window, driven by the editor's script (platform/EditorInput.h). Saving
// writes the file for real. At the end it prints the level's problems and the
// state of its recorded run, as the editor shows them.

#include "shell/Optionen.h"

// Exit 0 at the end of the script or --until; 2 for unusable arguments, an
// unreadable script or a file that holds no level.
int EditierenOhneFenster(const Optionen& O);
