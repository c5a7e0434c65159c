// For every shipped level a recorded run that loses all three lives: replayed
// headless, it ends with the game-over banner, guarding the whole game
// (controls, physics, damage, lives, menu) against regressions.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/Prozess.h"

namespace {

namespace fs = std::filesystem;

class Verloren : public testing::TestWithParam<const char*> {};

TEST_P(Verloren, TheRecordedRunLosesAllThreeLivesAndEndsInTheGameOverMenu) {
  const fs::path Skript = fs::path(ZWIRK_SOURCE_DIR) / "tests/replays" /
                          (std::string(GetParam()) + "_verloren.txt");
  ASSERT_TRUE(fs::exists(Skript)) << Skript;
  const Prozessergebnis Lauf =
      Ausfuehren(ZWIRK_EXE, {"--headless", "--dir", ZWIRK_GAME_DIR, "--input", Skript.string(),
                             "--until", "12000", "--trace", "-"},
                 60);
  ASSERT_EQ(Lauf.Status, 0) << Lauf.Fehlerausgabe;
  const nlohmann::json Ende = LetzterZustand(Lauf.Ausgabe);
  EXPECT_TRUE(Ende["final"].get<bool>());
  EXPECT_EQ(Ende["MapDatei"], std::string(GetParam()) + ".txt");
  EXPECT_LE(Ende["Figur"]["AnzLeben"].get<int>(), 0);
  EXPECT_TRUE(Ende["MenueAktiv"].get<bool>());
  EXPECT_TRUE(Ende["NeuLaden"].get<bool>()) << "the game-over banner was not shown";
  EXPECT_FALSE(Ende["Gewonnen"].get<bool>());
  EXPECT_TRUE(Ende["Objekte"].empty());
  EXPECT_NE(Lauf.Ausgabe.find("\"wav sounds/verloren"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Levels, Verloren,
                         testing::Values("Map101", "Map1", "Map2", "Map3", "Map4", "Map5", "Map6",
                                         "Map7", "Map8", "Map9"));

}  // namespace
