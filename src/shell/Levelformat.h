#pragma once
// What the level file's layout says about one object line, shared by the
// loader and everything else that reads or writes level files.

#include <cstddef>
#include <string_view>

// A level file may hold this many bytes, and each line it reads this many.
inline constexpr std::size_t kMaxLevelgroesse = 1024 * 1024;
inline constexpr std::size_t kMaxLevelzeile = 4096;

// The last field a line of this type needs: fields 1 to 10 always, more for the
// types 2, 7, 14, 16 and 17, chosen by the exact text of field 1.
int LetztesFeld(std::string_view Typtext);
