#pragma once
// The levels of a folder for the chooser of Ctrl+O, and the name a level
// chosen or typed there is opened by.

#include <filesystem>
#include <string>
#include <vector>

#include "editor/Auswahlliste.h"
#include "editor/Sitzung.h"

namespace editor {

// The level files of `Ordner` by name: every *.txt whose first line is a whole
// number (the number of objects, shown beside the name). The one at `Offen`
// is marked as open.
std::vector<Auswahlliste::Eintrag> Leveldateien(const std::filesystem::path& Ordner,
                                               const std::filesystem::path& Offen);

// The name to open `Gegeben` by, as Ctrl+O and Ctrl+N take it: a bare file
// name is beside the open level `Jetzt` (of the session `S`), with ".txt" added
// when it has no ending; a name with folders or an absolute path is as the
// command line takes it. The name the open level was given is kept in form,
// so messages stay short, as long as it leads to the same file. A new level
// beside one of the game folder goes to the player's folder instead, as the
// command line puts it.
std::string Levelname(const Sitzung& S, const std::string& Gegeben);

}  // namespace editor
