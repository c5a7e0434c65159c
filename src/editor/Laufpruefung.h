#pragma once
// Whether a level's recorded run (NAME.run beside NAME.txt) still reaches the
// goal: the run is replayed headless in a child process of the game's own
// executable, on a temporary copy of the level as it is now. The game keeps
// its state in globals, so the replay cannot share the editor's process. A new
// check kills the one before.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "editor/Kindprozess.h"

namespace editor {

class Laufpruefung {
 public:
  enum class Stand {
    Ohne,          // no check has been started
    Laeuft,
    Gewinnt,       // the run reaches the goal
    GewinntNicht,  // the run ended without reaching it
    Fehler,        // the replay could not run
  };

  // `Programm`: the game's executable; `Spielordner`: its game folder.
  Laufpruefung(std::filesystem::path Programm, std::filesystem::path Spielordner);
  ~Laufpruefung();
  Laufpruefung(const Laufpruefung&) = delete;
  Laufpruefung& operator=(const Laufpruefung&) = delete;

  // Replays `Lauf` on a copy of the level `Bytes` named `Name`; the check
  // running before is killed.
  void Starte(const std::string& Bytes, const std::string& Name,
              const std::filesystem::path& Lauf);
  void Abbrechen();
  // Reads what the replay wrote so far, without waiting.
  Stand Abfragen();
  // Waits for the replay's end.
  Stand Warten();
  // Why the replay could not run.
  const std::string& Grund() const { return Grund_; }

 private:
  // Reads from the replay; `Warten`: until it has ended.
  void Lies(bool Warten);
  // Kills the replay, removes the copy and sets the state.
  void Beende(Stand S);

  std::filesystem::path Programm_;
  std::filesystem::path Spielordner_;
  std::filesystem::path Ordner_;  // the temporary copy's folder
  std::unique_ptr<Kindprozess> Kind_;
  std::string Rest_;  // the end of what was read, where a match may begin
  Stand Stand_ = Stand::Ohne;
  std::string Grund_;
};

}  // namespace editor
