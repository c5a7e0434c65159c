/*
 * Checks one level file and prints the check's errors and then the editor's warnings to standard
 * output. The game folder is located first, since both the check and the file lookup need it. The
 * check's verdict and the list of warnings then decide together between the summary line with
 * status 0 and status 1.
 */
#include "editor/Warnpruefung.h"

#include <filesystem>
#include <iostream>
#include <optional>

#include "editor/Ablage.h"
#include "editor/Probleme.h"
#include "platform/Error.h"
#include "shell/Pruefen.h"

int LevelPruefenMitWarnungen(const Optionen& O) {
  std::optional<platform::GameFolder> Ordner;
  try {
    Ordner = platform::GameFolder::Locate(O.Ordner);
  } catch (const platform::Error& e) {
    std::cerr << "zwirk: " << e.what() << '\n';
    return 2;
  }
  const Pruefbericht Bericht = PruefeLevel(*Ordner, O.PruefDatei);
  for (const Pruefbefund& Befund : Bericht.Fehler) {
    std::cout << Pruefzeile(O.PruefDatei, Befund) << '\n';
  }
  // The warnings need the level's lines; bytes that hold no level have only the check's words.
  std::vector<editor::Problem> Warnungen;
  // A name that the game folder does not find is used as a path just as it was given.
  const auto Pfad = Ordner->TryFind(O.PruefDatei);
  try {
    if (const auto Bytes =
            editor::LiesLeveldatei(Pfad ? *Pfad : std::filesystem::path(O.PruefDatei))) {
      Warnungen = editor::Warnungen(editor::Leveldokument::Lesen(*Bytes));
    }
  } catch (const platform::Error&) {
  }
  for (const editor::Problem& P : Warnungen) {
    std::cout << editor::Problemzeile(O.PruefDatei, P) << '\n';
  }
  if (Bericht.Gut() && Warnungen.empty()) {
    std::cout << O.PruefDatei << ": " << Bericht.Zusammenfassung << '\n';
    return 0;
  }
  return 1;
}
