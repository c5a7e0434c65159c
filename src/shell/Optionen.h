#pragma once
// The command line: the window (default), a headless run, a level check, the
// level editor, a level's overview picture or the search for a winning run.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

struct Optionen {
  enum class Art { Fenster, Headless, Pruefen, Hilfe, Editieren, Uebersicht, Version, Loesen };
  Art Modus = Art::Fenster;
  std::optional<std::filesystem::path> Ordner;       // --dir
  std::optional<std::string> Level;                  // --level
  std::optional<std::int64_t> Saat;                  // --seed
  std::optional<std::filesystem::path> Eingabe;      // --input
  std::int64_t Bis = 60000;                          // --until
  std::optional<std::string> Spur;                   // --trace ("-": standard output)
  std::optional<std::filesystem::path> Bild;         // --frame
  std::optional<std::filesystem::path> Soundfont;    // --soundfont
  std::optional<std::filesystem::path> Aufnahme;     // --record
  std::optional<std::filesystem::path> Wiedergabe;   // --replay
  std::optional<std::filesystem::path> Einstellungen;  // --config
  std::string PruefDatei;                            // --check FILE
  bool Warnungen = false;                            // --warnings (with --check)
  bool Ohnefenster = false;                          // --headless
  std::string EditDatei;                             // --edit FILE
  std::filesystem::path UebersichtBild;              // --overview FILE OUT.png
  double Massstab = 1.0;                             // --scale
  std::optional<double> Budget;                      // --budget SECONDS
  std::optional<std::filesystem::path> Aus;          // --out
  std::optional<std::filesystem::path> Erkundet;     // --explored OUT.png
};

class OptionsFehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws OptionsFehler with a reason a person can act on.
Optionen LiesOptionen(int argc, char** argv);

extern const char* const kHilfe;
// "zwirk 1.0.0": the name and the version of the build.
extern const char* const kVersion;
