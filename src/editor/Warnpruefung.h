#pragma once
// zwirk --check --warnings FILE: the level check, and the warnings the editor
// shows while the level is edited, in the check's form ("FILE:LINE: warning:
// ..."). Exit status 0 when the level is sound and has no warning, 1 when it
// has either, 2 when there is no game folder or no such file.

#include "shell/Optionen.h"

int LevelPruefenMitWarnungen(const Optionen& O);
