#pragma once
// zwirk --solve FILE [--dir DIR] [--budget SECONDS] [--out RUN] [--explored OUT.png]:
// searches for a winning run of a level, proves it in the game itself and
// writes it as a recorded run.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/Marken.h"
#include "platform/GameFolder.h"
#include "platform/InputEvent.h"
#include "shell/Optionen.h"

namespace loeser {

// Whether the game, played headless from its first level start on `Level` with
// the random numbers of `Saat` and these input events, has reached the goal by
// the clock's `Bis`.
bool ImSpielGewonnen(const platform::GameFolder& Ordner, const std::string& Level,
                     std::int64_t Saat, const std::vector<platform::InputEvent>& Ereignisse,
                     std::int64_t Bis);

// The seed a found run is played and written with.
inline constexpr std::int64_t kSaat = 1;
// The seconds a search may take when --budget does not say.
inline constexpr double kBudget = 60.0;

}  // namespace loeser

// Exit 0 with the run written; 1 when the budget ran out ("no win found in N s;
// furthest point X, Y" on standard error); 2 when the level is refused by the
// level check (its lines on standard error) or a file cannot be read or written.
int LevelLoesen(const Optionen& O, const editor::Beschriftung& Schreibe);
