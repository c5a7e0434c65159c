/*
 * Turns the command line into an Optionen value and holds the help and version texts. LiesOptionen
 * works in two passes: the loop stores each option as it comes and sets bare words aside, then the
 * mode that came out decides how many bare words are needed and which options may go together.
 * Rules that depend on two options belong in the second pass, because the order of the options is
 * free. A value is checked here only where it is a number, and each refusal is thrown as an
 * OptionsFehler.
 */
#include "shell/Optionen.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "platform/Decimal.h"

// Nothing ties this text to the parser: an option added to LiesOptionen, or a changed limit, has
// to be entered here by hand. The last line ends with a newline, so the text can be printed as it
// stands.
const char* const kHilfe =
    "Finde den Zwirk - a jump-and-run\n"
    "\n"
    "  zwirk [--dir DIR] [--level FILE] [--seed N] [--soundfont FILE]\n"
    "        [--record FILE] [--replay FILE] [--trace FILE|-] [--config FILE]\n"
    "      play in a window (arrows walk, Space/T/Up jump, Ctrl fires, 1-4 choose\n"
    "      the weapon, Esc opens the menu; its Map button opens the level chooser,\n"
    "      Return after a win plays the next level of the campaign); --replay\n"
    "      Map1.run shows a shipped level's winning run\n"
    "  zwirk --headless [--dir DIR] [--level FILE] [--seed N] [--input FILE]\n"
    "        [--until MS] [--trace FILE|-] [--frame FILE.bmp] [--config FILE]\n"
    "      play without a window on a virtual clock, driven by an input script\n"
    "      (its pad lines go through the default pad layout, or the [pad] of --config)\n"
    "  zwirk --check [--dir DIR] [--warnings] FILE\n"
    "      load a level file and say whether it is sound, or where it breaks;\n"
    "      --warnings adds the editor's warnings (no goal, a door without its key, ...)\n"
    "  zwirk --edit FILE [--dir DIR] [--budget SECONDS] [--config FILE]\n"
    "      the level editor's window (F1 there lists every key); a level without a\n"
    "      winning run is searched for one in the background after each change\n"
    "      (--budget, else [editor] solve_budget of the settings, default 30 s)\n"
    "  zwirk --headless --edit FILE [--dir DIR] --input SCRIPT [--until MS]\n"
    "        [--trace FILE] [--frame OUT.png] [--budget SECONDS] [--config FILE]\n"
    "      edit a level without a window, driven by an editor script; it searches\n"
    "      for a winning run only with --budget or the solve_budget of --config\n"
    "  zwirk --overview FILE OUT.png [--dir DIR] [--scale F]\n"
    "      write the whole level as one picture, with the designer's marks\n"
    "  zwirk --solve FILE [--dir DIR] [--budget SECONDS] [--out RUN] [--explored OUT.png]\n"
    "      search for a winning run (default budget 60 s); write it, proven in the game,\n"
    "      to RUN or standard output; --explored pictures where the search went\n"
    "  zwirk --version\n"
    "      print the name and version of the game\n"
    "  zwirk --help | -h\n"
    "      print this summary\n"
    "\n"
    "Files:\n"
    "  the game's own files   --dir DIR, else the program's folder, else\n"
    "                         ../share/zwirk beside it, else zwirk/ under\n"
    "                         $XDG_DATA_DIRS (/usr/local/share, /usr/share)\n"
    "  the player's own files $XDG_DATA_HOME/zwirk (~/.local/share/zwirk): maps,\n"
    "                         pictures and sounds there come before the game's;\n"
    "                         the game keeps progress.ini and the best runs\n"
    "                         (runs/NAME.best.run, for --replay) there\n"
    "  settings               $XDG_CONFIG_HOME/zwirk/zwirk.ini\n"
    "                         (~/.config/zwirk/zwirk.ini), or --config FILE\n";

// ZWIRK_VERSION has to be a string literal from the build, since the three pieces are joined at
// compile time.
const char* const kVersion = "zwirk " ZWIRK_VERSION "\n";

namespace {

// Reads the whole text as a decimal number. A minus sign is accepted; a plus sign or a leading
// blank is not, as std::from_chars skips neither.
std::int64_t Zahl(std::string_view Option, std::string_view Text) {
  std::int64_t Wert = 0;
  const auto [Ende, Fehler] = std::from_chars(Text.data(), Text.data() + Text.size(), Wert);
  // The end has to be reached as well: for "12x" from_chars reports no error and gives 12, but
  // stops at the x. A number too big for 64 bits comes back as an error code.
  if (Fehler != std::errc{} || Ende != Text.data() + Text.size() || Text.empty()) {
    throw OptionsFehler(std::string(Option) + " needs a whole number, not '" +
                        std::string(Text) + "'");
  }
  return Wert;
}

// Seconds, more than 0 and at most a day.
double Sekunden(std::string_view Option, const std::string& Text) {
  // Text that is no number becomes 0, which the range test below refuses, so both mistakes share
  // one message.
  const double Wert = platform::ParseDecimal(Text).value_or(0);
  // Written as negated comparisons so that a NaN, for which every comparison is false, would be
  // refused too.
  if (!(Wert > 0) || !(Wert <= 86400)) {
    throw OptionsFehler(std::string(Option) + " needs seconds, more than 0 and at most 86400, not '" +
                        Text + "'");
  }
  return Wert;
}

// A scale from 1/16 to 16, as a decimal number.
double Massstab(const std::string& Text) {
  // The 0 for unreadable text lies below 0.0625 and is refused with the rest.
  const double Wert = platform::ParseDecimal(Text).value_or(0);
  if (!(Wert >= 0.0625) || !(Wert <= 16)) {
    throw OptionsFehler("--scale needs a number from 0.0625 to 16, not '" + Text + "'");
  }
  return Wert;
}

}  // namespace

// A repeated option simply overwrites the earlier one, and so do the options that choose a mode:
// with --check --edit FILE the editor wins.
Optionen LiesOptionen(int argc, char** argv) {
  Optionen O;
  // Skips the program's name, so argc must be at least 1. The views point into argv and copy
  // nothing; what is kept in O is copied out of them.
  std::vector<std::string_view> Argumente(argv + 1, argv + argc);
  std::vector<std::string_view> Frei;
  for (std::size_t i = 0; i < Argumente.size(); ++i) {
    const std::string_view A = Argumente[i];
    // Moves the loop's own i on to the value, so that the next round starts behind it. The next
    // word is taken whatever it looks like: --level --seed makes "--seed" the level. A is a copy
    // of the view and still names the option in the error.
    const auto Wert = [&]() -> std::string {
      if (i + 1 >= Argumente.size()) throw OptionsFehler(std::string(A) + " needs a value");
      return std::string(Argumente[++i]);
    };
    if (A == "--headless") O.Ohnefenster = true;
    else if (A == "--check") O.Modus = Optionen::Art::Pruefen;
    else if (A == "--warnings") O.Warnungen = true;
    else if (A == "--edit") O.Modus = Optionen::Art::Editieren;
    else if (A == "--overview") O.Modus = Optionen::Art::Uebersicht;
    else if (A == "--scale") O.Massstab = Massstab(Wert());
    else if (A == "--solve") O.Modus = Optionen::Art::Loesen;
    else if (A == "--budget") O.Budget = Sekunden(A, Wert());
    else if (A == "--out") O.Aus = Wert();
    else if (A == "--explored") O.Erkundet = Wert();
    else if (A == "--help" || A == "-h") O.Modus = Optionen::Art::Hilfe;
    else if (A == "--version") O.Modus = Optionen::Art::Version;
    else if (A == "--dir") O.Ordner = Wert();
    else if (A == "--level") O.Level = Wert();
    else if (A == "--seed") O.Saat = Zahl(A, Wert());
    else if (A == "--input") O.Eingabe = Wert();
    else if (A == "--until") O.Bis = Zahl(A, Wert());
    else if (A == "--trace") O.Spur = Wert();
    else if (A == "--frame") O.Bild = Wert();
    else if (A == "--soundfont") O.Soundfont = Wert();
    else if (A == "--record") O.Aufnahme = Wert();
    else if (A == "--replay") O.Wiedergabe = Wert();
    else if (A == "--config") O.Einstellungen = Wert();
    else if (!A.starts_with("--")) Frei.push_back(A);
    else throw OptionsFehler("unknown option '" + std::string(A) + "' (see zwirk --help)");
  }
  // Waits for the end of the loop because --headless may stand before the mode's option. Only the
  // default mode turns into Headless; with --edit the mode stays Editieren and Ohnefenster alone
  // says that there is no window.
  if (O.Ohnefenster && O.Modus == Optionen::Art::Fenster) O.Modus = Optionen::Art::Headless;
  // The file names may stand before or after the options: zwirk --check [--dir DIR] FILE.
  if (O.Modus == Optionen::Art::Pruefen) {
    if (Frei.size() != 1) throw OptionsFehler("--check needs exactly one level file");
    O.PruefDatei = std::string(Frei.front());
  } else if (O.Modus == Optionen::Art::Loesen) {
    if (Frei.size() != 1) throw OptionsFehler("--solve needs exactly one level file");
    O.PruefDatei = std::string(Frei.front());
  } else if (O.Modus == Optionen::Art::Editieren) {
    if (Frei.size() != 1) throw OptionsFehler("--edit needs exactly one level file");
    O.EditDatei = std::string(Frei.front());
  } else if (O.Modus == Optionen::Art::Uebersicht) {
    // Here the order of the bare words counts: the first is the level to read, the second the
    // picture to write.
    if (Frei.size() != 2) {
      throw OptionsFehler("--overview needs a level file and the picture to write: "
                          "zwirk --overview FILE OUT.png");
    }
    O.PruefDatei = std::string(Frei[0]);
    O.UebersichtBild = std::string(Frei[1]);
  } else if (!Frei.empty()) {
    // The remaining modes take no bare word, --help and --version included. A word with a single
    // dash, such as -x, also ends up here, as only "--" marks an unknown option.
    throw OptionsFehler("unexpected '" + std::string(Frei.front()) + "' (see zwirk --help)");
  }
  if (O.Warnungen && O.Modus != Optionen::Art::Pruefen) {
    throw OptionsFehler("--warnings goes with --check: zwirk --check --warnings FILE");
  }
  // Tests the flag and not the mode, so --headless --edit with --record is refused as well.
  if (O.Ohnefenster && (O.Aufnahme || O.Wiedergabe)) {
    throw OptionsFehler("--record and --replay are for the window; a headless run reads "
                        "its script with --input");
  }
  return O;
}
