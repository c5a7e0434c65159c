#pragma once
// The level's objects in the order of the file, one a row, for the object
// list: the object's number (its place in the file, the first is 1) and line,
// its type's name, x and y, and what tells it from others of its type: its
// picture, its key or door number, its teleporter pair number, the weapon
// that ammunition is for. Typing the number alone puts the cursor on that
// object.

#include <vector>

#include "editor/Auswahlliste.h"
#include "editor/Dokument.h"

namespace editor {

std::vector<Auswahlliste::Eintrag> Objektzeilen(const Leveldokument& D);

}  // namespace editor
