#include "support/XFenster.h"

#include <cstdlib>

bool Vorhanden(const std::string& Programm) {
  return std::system(("command -v " + Programm + " >/dev/null 2>&1").c_str()) == 0;
}

const char* const kFensterFinden =
    "for i in $(seq 100); do\n"
    "  fenster=$(xdotool search --name 'Finde den Zwirk' 2>/dev/null | head -n 1)\n"
    "  [ -n \"$fenster\" ] && break; sleep 0.1\n"
    "done\n"
    "[ -n \"$fenster\" ] || { echo 'no window'; kill $spiel; exit 3; }\n"
    "sleep 1; xdotool windowfocus \"$fenster\" 2>/dev/null; sleep 0.2\n";
