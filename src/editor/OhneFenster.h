#pragma once
// zwirk --headless --edit FILE --input SCRIPT [--until MS] [--trace FILE]
// [--frame OUT.png]: the editor's window without a window, driven by the
// editor's script (platform/EditorInput.h) on the virtual clock. Saving writes
// the file for real. F5 plays a test run without a window: the script's game
// keys up to the next F5 are its input (its trace goes to --trace). At the end
// it prints the level's problems and the state of its recorded run, as the
// window shows them, and writes the window's picture to --frame.

#include <functional>

#include "platform/EditorScreen.h"
#include "shell/Optionen.h"

// Draws one line of the window's text into its picture.
using Textzeichner = std::function<void(platform::Bitmap&, const platform::ScreenText&)>;

// Exit 0 at the end of the script or --until; 1 when the game cannot load the
// level as it is then (the check finds an error); 2 for unusable arguments, an
// unreadable script or a file that holds no level, or a picture not written.
int EditierenOhneFenster(const Optionen& O, const Textzeichner& Schreibe = {});
