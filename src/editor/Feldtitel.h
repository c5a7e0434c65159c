#pragma once
// The fields' names for people, short enough for the property panel: "left
// bound", and with the file's own name beside it, "left bound (XMin)".

#include <string>
#include <string_view>

#include "editor/Felder.h"

namespace editor {

// The field's short English name: "left bound"; the file's name for a field
// this table does not know.
std::string_view Kurzname(const Feld& F);
// The English name with the file's name: "left bound (XMin)".
std::string Feldtitel(const Feld& F);

}  // namespace editor
