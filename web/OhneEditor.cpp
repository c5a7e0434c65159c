// The page has no level editor: the game in the browser never leaves for it
// (F2 is not a leave key there), and the editor's window is the desktop's.

#include <iostream>

#include "shell/EditorFenster.h"

std::optional<std::string> Editorfenster(const Optionen&, const std::string&) {
  std::cerr << "zwirk: the level editor is part of the desktop game\n";
  return std::nullopt;
}
