#include "support/XFenster.h"

#include <cstdlib>

bool Vorhanden(const std::string& Programm) {
  return std::system(("command -v " + Programm + " >/dev/null 2>&1").c_str()) == 0;
}

// Every wait is on something the script can see (a window, a file, a line),
// never a guess at how long the game needs: a busy machine only makes it later.
const char* const kFensterFinden =
    "warte() {\n"
    "  local ende=$((SECONDS + $1)); shift\n"
    "  until \"$@\" >/dev/null 2>&1; do\n"
    "    [ \"$SECONDS\" -lt \"$ende\" ] || { echo \"waited in vain: $*\"; return 1; }\n"
    "    sleep 0.1\n"
    "  done\n"
    "}\n"
    "zeigt() {\n"
    "  fenster=$(xdotool search --onlyvisible --name \"$1\" 2>/dev/null | head -n 1)\n"
    "  [ -n \"$fenster\" ] && xdotool windowfocus \"$fenster\" &&\n"
    "    [ \"$(xdotool getwindowfocus)\" = \"$fenster\" ]\n"
    "}\n"
    "farbe() {\n"
    "  import -window \"$fenster\" -crop \"1x1+$1+$2\" -depth 8 txt:- | grep -o '#[0-9A-F]\\{6\\}'\n"
    "}\n"
    "hat_farbe() { [ \"$(farbe \"$1\" \"$2\")\" = \"$3\" ]; }\n"
    "warte 60 zeigt 'Finde den Zwirk' || {\n"
    "  echo \"no window; the program $(kill -0 $spiel 2>/dev/null && echo runs || echo has ended),\"\\\n"
    "    \" its windows: $(xdotool search --name 'Finde den Zwirk' 2>/dev/null | tr '\\n' ' '),\"\\\n"
    "    \" the focus: $(xdotool getwindowfocus 2>&1)\"\n"
    "  echo \"where it waits: $(ps -L -o wchan= -p $spiel 2>/dev/null | tr '\\n' ' ');\"\\\n"
    "    \" its children: $(ps -o pid=,stat=,args= --ppid $spiel 2>/dev/null)\"\n"
    "  kill $spiel; exit 3\n"
    "}\n"
    "sleep 0.2\n";

const char* const kEndeAbwarten =
    "beendet() { ! kill -0 $spiel; }\n"
    "warte 60 beendet || { echo 'still running'; kill $spiel; exit 4; }\n"
    "wait $spiel; echo \"status $?\"\n";

std::string MenueAbwarten(int X, int Y, int Faktor) {
  // The menu's info button: blue at 250,175 of the play field, which lies at 16,98.
  return "warte 60 hat_farbe " + std::to_string(X + Faktor * 266 + Faktor / 2) + " " +
         std::to_string(Y + Faktor * 273 + Faktor / 2) + " '#0000C0' || exit 7\n";
}
