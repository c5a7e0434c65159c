// A whole level start and a few seconds of play, end to end.

#include <gtest/gtest.h>

#include "support/Testspiel.h"

TEST(Smoke, ALevelStartsAndTheFigureFallsOntoTheGround) {
  TestSpiel Spiel(Level({"1,100,200,40,1,40,1,,,start,"}), "", 1000);
  Spiel.Laufe();
  ASSERT_NE(Figur, nullptr);
  EXPECT_EQ(Figur->Y, 119);
  EXPECT_EQ(Figur->X, -150);
  EXPECT_TRUE(Spiel.Form->timer_run.Enabled());
}
