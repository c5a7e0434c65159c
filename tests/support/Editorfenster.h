#pragma once
// The editor's window state without a window, for the tests: a level in a
// scratch folder with its session, palette and window; Tue runs script lines
// as the window's input.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/Oberflaeche.h"
#include "editor/Palette.h"
#include "editor/Sitzung.h"
#include "support/Testspiel.h"

struct Editorfenster {
  TestSpielordner Ordner;
  std::filesystem::path Datei = Ordner.Pfad() / "Test.txt";
  std::filesystem::path Spieler = Ordner.Pfad() / "spieler";
  std::optional<editor::Sitzung> S;
  std::optional<editor::Palette> P;
  std::optional<editor::Oberflaeche> F;
  std::vector<std::string> Meldungen;

  // Test.txt holds `Level`, beside the files `Weitere` (name, content); the
  // game folder is the build's, the player's folder spieler/.
  explicit Editorfenster(const std::string& Level,
                         const std::vector<std::pair<std::string, std::string>>& Weitere = {});
  void Tue(const std::string& Zeilen);
  // The file lines of the selected objects.
  std::vector<int> Gewaehlt() const;
  const editor::Objekt& O(std::size_t i) const { return S->Dokument()[i]; }
};
