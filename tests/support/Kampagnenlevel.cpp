/*
 * Parses the shipped levels.txt anew on every call and picks one entry by place; the parser's
 * warnings land in a local stream and are dropped.
 */
#include "support/Kampagnenlevel.h"

#include <filesystem>
#include <sstream>
#include <vector>

#include "kampagne/Levelliste.h"
#include "support/Dateiinhalt.h"

std::string Kampagnenlevel(std::size_t Stelle) {
  std::ostringstream Warnungen;
  const std::vector<std::string> Kampagne = kampagne::LiesKampagne(
      Dateiinhalt(std::filesystem::path(ZWIRK_GAME_DIR) / "levels.txt"), "levels.txt", Warnungen);
  return Stelle < Kampagne.size() ? Kampagne[Stelle] : std::string();
}
