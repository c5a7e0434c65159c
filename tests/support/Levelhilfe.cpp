/*
 * Runs a loading step and hands back the exception that ended it as a value, or nothing on
 * success.
 */
#include "support/Levelhilfe.h"

#include "shell/LevelFehler.h"
#include "shell/Spur.h"

namespace {

template <typename F>
std::optional<Ladefehler> Fange(F&& Laden) {
  try {
    Laden();
  } catch (const LevelFehler& e) {
    return Ladefehler{e.Zeile(), e.Feld(), e.what()};
  } catch (const std::exception& e) {
    // Other errors carry no place in the level, so line and field are -1.
    return Ladefehler{-1, -1, e.what()};
  }
  return std::nullopt;
}

}  // namespace

std::optional<Ladefehler> LadeLevel(TestSpiel& Spiel) {
  return Fange([&] { Spiel.Form->LevelLaden(); });
}

std::optional<Ladefehler> StarteLevel(TestSpiel& Spiel) {
  return Fange([&] { Spiel.Start(); });
}

nlohmann::json Zustand(TestSpiel& Spiel) {
  // Going through text converts the state to the plain JSON type.
  return nlohmann::json::parse(Spielzustand(*Spiel.Form).dump());
}
