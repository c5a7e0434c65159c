#pragma once
// What a test run needs outside the editor: the level's bytes as a file of
// their own (the game loads its levels from files), the run without a window
// for the headless editor, and the run's recording as the level's run.

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "editor/Oberflaeche.h"
#include "platform/GameFolder.h"
#include "platform/InputEvent.h"

namespace editor {

// The level's bytes in a temporary folder, under the level's own file name;
// removed with the object. Throws platform::FileError when it cannot be written.
class Testdatei {
 public:
  Testdatei(const std::string& Name, const std::string& Bytes);
  ~Testdatei();
  Testdatei(const Testdatei&) = delete;
  Testdatei& operator=(const Testdatei&) = delete;
  const std::filesystem::path& Pfad() const { return Datei_; }

 private:
  std::filesystem::path Ordner_;
  std::filesystem::path Datei_;
};

// The recording of a run as an input script: its level and seed, then the events.
std::string Aufnahmetext(const std::string& Name, std::int64_t Saat,
                         const std::vector<platform::InputEvent>& Ereignisse);

// The game's keys among the editor's events, as the game's input from the
// time `Ab` on; the editor's other keys and the mouse are left out.
std::vector<platform::InputEvent> Spieleingaben(const std::vector<platform::EditorEvent>& Ereignisse,
                                                std::int64_t Ab);

// Plays the test run without a window on `Eingaben` until `Bis` (virtual ms),
// with the seed `Saat`, its trace to `Spur` when given.
Testergebnis SpieleOhneFenster(const platform::GameFolder& Ordner, const Testlauf& T,
                               const std::vector<platform::InputEvent>& Eingaben,
                               std::int64_t Bis, std::int64_t Saat, std::ostream* Spur);

}  // namespace editor
