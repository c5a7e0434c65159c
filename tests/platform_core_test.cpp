// The keyboard poll, the raster operations, the column groups and the input script.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "platform/Bitmap.h"
#include "platform/ColumnGroups.h"
#include "platform/Decimal.h"
#include "platform/InputScript.h"
#include "platform/Keyboard.h"
#include "platform/Text.h"

namespace {

using platform::Bitmap;
using platform::Key;
using platform::RasterOp;

// A poll answers from two things kept for the key: whether it is down now, and a latch set by
// going down. Polling clears the latch but not the down state, so each Pressed call here changes
// what the next one sees.
TEST(Keyboard, APressCountsWhenDownOrWentDownSinceThePreviousPollOfThatKey) {
  platform::Keyboard Tasten;
  EXPECT_FALSE(Tasten.Pressed(Key::Space));
  Tasten.Down(Key::Space);
  Tasten.Up(Key::Space);  // a press between two polls is not lost
  EXPECT_TRUE(Tasten.Pressed(Key::Space));
  EXPECT_FALSE(Tasten.Pressed(Key::Space));
  Tasten.Down(Key::Left);
  EXPECT_FALSE(Tasten.Pressed(Key::Right));  // each key keeps its own latch
  EXPECT_TRUE(Tasten.Pressed(Key::Left));
  EXPECT_TRUE(Tasten.Pressed(Key::Left));  // held down
  Tasten.Up(Key::Left);
  // The polls while the key was held have already used up the latch, so the release shows at once.
  EXPECT_FALSE(Tasten.Pressed(Key::Left));
  // A tap leaves the key up but sets the latch, so exactly one poll sees it.
  Tasten.Tap(Key::Esc);
  EXPECT_FALSE(Tasten.IsDown(Key::Esc));
  EXPECT_TRUE(Tasten.Pressed(Key::Esc));
  EXPECT_FALSE(Tasten.Pressed(Key::Esc));
}

// Encodes each pixel's position in its colour, x in red and y in green, so a misplaced pixel shows
// in a comparison. Pixel (3, 2) becomes 0x030207. Colours stay distinct while both sides are at
// most 256.
Bitmap Muster(int w, int h) {
  Bitmap B(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) B.SetPixel(x, y, static_cast<std::uint32_t>(0x010000 * x + 0x100 * y + 7));
  }
  return B;
}

// White in the mask keeps the target under AND and black clears it. Black in the picture then
// changes nothing under XOR, while a colour lands unaltered on the cleared pixel: 0x336699 & 0 =
// 0, and 0 ^ 0xFF0000 = 0xFF0000. The mask has to come first, since a later AND would wipe the
// sprite.
TEST(Raster, MaskByAndThenPictureByXorLeavesTheBackgroundAroundTheSprite) {
  Bitmap Ziel(4, 1, 0x336699);
  Bitmap Maske(4, 1, 0xFFFFFF), Bild(4, 1, 0x000000);
  Maske.SetPixel(1, 0, 0);  // opaque at x 1 and 2
  Maske.SetPixel(2, 0, 0);
  Bild.SetPixel(1, 0, 0xFF0000);
  Bild.SetPixel(2, 0, 0x00FF00);
  platform::Blit(Ziel, 0, 0, Maske, 0, 0, 4, 1, RasterOp::And);
  platform::Blit(Ziel, 0, 0, Bild, 0, 0, 4, 1, RasterOp::Xor);
  EXPECT_EQ(Ziel.Pixel(0, 0), 0x336699u);
  EXPECT_EQ(Ziel.Pixel(1, 0), 0xFF0000u);
  EXPECT_EQ(Ziel.Pixel(2, 0), 0x00FF00u);
  EXPECT_EQ(Ziel.Pixel(3, 0), 0x336699u);
  // XOR twice restores what was there.
  platform::Blit(Ziel, 0, 0, Bild, 0, 0, 4, 1, RasterOp::Xor);
  // The second XOR gives back the masked state, which is black here, and not the background from
  // before the mask.
  EXPECT_EQ(Ziel.Pixel(1, 0), 0u);
}

TEST(Raster, AStretchAtTheSameSizeIsPixelForPixelAndOtherSizesTakeTheNearestPixel) {
  const Bitmap Quelle = Muster(5, 3);
  // The target is one pixel larger on each side than the stretched area, so its corners show
  // whether anything was written outside the rectangle.
  Bitmap Gleich(7, 5, 0xABCDEF);
  platform::StretchBlit(Gleich, 1, 1, 5, 3, Quelle, 0, 0, 5, 3, RasterOp::Copy);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(Gleich.Pixel(x + 1, y + 1), Quelle.Pixel(x, y));
  }
  EXPECT_EQ(Gleich.Pixel(0, 0), 0xABCDEFu);
  EXPECT_EQ(Gleich.Pixel(6, 4), 0xABCDEFu);

  Bitmap Doppelt(10, 6);
  platform::StretchBlit(Doppelt, 0, 0, 10, 6, Quelle, 0, 0, 5, 3, RasterOp::Copy);
  for (int y = 0; y < 6; ++y) {
    // Each source pixel fills a 2 x 2 block: target (7, 3) comes from source (3, 1).
    for (int x = 0; x < 10; ++x) EXPECT_EQ(Doppelt.Pixel(x, y), Quelle.Pixel(x / 2, y / 2));
  }
  Bitmap Halb(2, 1, 0xFFFFFF);
  const Bitmap Streifen = Muster(4, 1);
  // AND onto white yields the source colour itself, so the result shows which pixel was picked.
  // Neighbours are neither merged nor averaged: the centres of the two target pixels fall at 1.0
  // and 3.0 in the source, hence columns 1 and 3 and not 0 and 2.
  platform::StretchBlit(Halb, 0, 0, 2, 1, Streifen, 0, 0, 4, 1, RasterOp::And);
  EXPECT_EQ(Halb.Pixel(0, 0), Streifen.Pixel(1, 0));
  EXPECT_EQ(Halb.Pixel(1, 0), Streifen.Pixel(3, 0));
}

TEST(Raster, CopiesAreClippedToBothBitmapsAndNothingOutsideContributes) {
  const Bitmap Quelle = Muster(4, 4);
  Bitmap Ziel(3, 3, 0x111111);
  // Target (x, y) takes source (x + 2, y - 1). Source columns 0 and 1 fall off the left edge,
  // target column 2 would need source column 4, and target row 0 lies above the copy.
  platform::Blit(Ziel, -2, 1, Quelle, 0, 0, 4, 4, RasterOp::Copy);
  EXPECT_EQ(Ziel.Pixel(0, 1), Quelle.Pixel(2, 0));
  EXPECT_EQ(Ziel.Pixel(1, 2), Quelle.Pixel(3, 1));
  EXPECT_EQ(Ziel.Pixel(2, 1), 0x111111u);  // beyond the source's right edge
  EXPECT_EQ(Ziel.Pixel(0, 0), 0x111111u);
  Bitmap Leer(3, 3, 0x222222);
  platform::Blit(Leer, 0, 0, Quelle, -10, 0, 4, 4, RasterOp::Copy);  // wholly outside
  platform::StretchBlit(Leer, 0, 0, 0, 3, Quelle, 0, 0, 4, 4, RasterOp::Copy);  // no width
  // A negative width draws nothing, rather than a mirrored picture.
  platform::StretchBlit(Leer, 0, 0, -3, 3, Quelle, 0, 0, 4, 4, RasterOp::Copy);
  EXPECT_EQ(Leer, Bitmap(3, 3, 0x222222));
}

TEST(Raster, APictureSurvivesSavingAndLoadingAndAMissingFileNamesItself) {
  const Bitmap Quelle = Muster(5, 3);
  const auto Datei = std::filesystem::temp_directory_path() / "zwirk_raster_test.bmp";
  Quelle.Save(Datei);
  // The pattern differs along both axes and between colour channels, so flipped rows or swapped
  // red and blue would break the equality.
  EXPECT_EQ(Bitmap::Load(Datei), Quelle);
  std::filesystem::remove(Datei);
  try {
    Bitmap::Load("/nirgends/fehlt.bmp");
    FAIL() << "no error";
  } catch (const platform::FileError& e) {
    EXPECT_NE(std::string(e.what()).find("/nirgends/fehlt.bmp"), std::string::npos);
  }
}

// A header that claims a picture beyond the limits, however it is laid out, is
// refused before any memory is taken for the picture.
TEST(Raster, AHeaderClaimingTooLargeAPictureIsRefusedWhateverItsLayout) {
  struct Fall {
    const char* Was;
    std::uint32_t Kopfgroesse;
    std::uint32_t Breite, Hoehe;  // 16 bits each after a 12-byte header
  };
  // The second case has sides that are each allowed, but 16384 * 4097 is one row more than 64 Mi
  // pixels, so the product needs its own check. The third height, read as a signed 32-bit number,
  // has no positive counterpart in 32 bits, so simply negating it does not give a usable size.
  const Fall Faelle[] = {
      {"wider than 16384", 40, 16385, 1},
      {"more than 64 Mi pixels", 40, 16384, 4097},
      {"top row first, the most negative height", 40, 1, 0x80000000u},
      {"old OS/2 header of 16-bit sizes", 12, 0xFFFF, 0xFFFF},
      {"a header size no format has", 0xDADADADA, 0x3600DA, 0x280000},
  };
  const auto Datei = std::filesystem::temp_directory_path() / "zwirk_riesig_test.bmp";
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(F.Was);
    std::string Kopf = "BM";
    // Appends the low bytes of a value, lowest first, as BMP stores them: Le(24, 2) adds 0x18
    // 0x00. The order of the calls below is therefore the layout of the file.
    const auto Le = [&](std::uint32_t Wert, int Bytes) {
      for (int i = 0; i < Bytes; ++i) Kopf += static_cast<char>((Wert >> (8 * i)) & 0xFF);
    };
    Le(0, 4);
    Le(0, 4);
    // The offset of the pixel data: the 14-byte file header plus the picture header, 54 for the
    // usual 40 bytes.
    Le(14 + F.Kopfgroesse, 4);
    Le(F.Kopfgroesse, 4);
    // Only the 12-byte header holds width and height in 16 bits. A wrong width here would shift
    // the fields that follow.
    const int Seite = F.Kopfgroesse == 12 ? 2 : 4;
    Le(F.Breite, Seite);
    Le(F.Hoehe, Seite);
    Le(1, 2);   // planes
    Le(24, 2);  // bits a pixel
    // Fills up the rest of a 40-byte header, so the file ends long before the claimed pixels but
    // not inside that header.
    Kopf += std::string(40, '\0');
    // The temporary stream closes at the end of this statement, so Load sees the complete file.
    std::ofstream(Datei, std::ios::binary) << Kopf;
    try {
      Bitmap::Load(Datei);
      ADD_FAILURE() << "loaded";
    } catch (const platform::FileError& e) {
      // The reason is compared as well, because an error about a short file would not prove that
      // the size was checked.
      EXPECT_NE(std::string(e.what()).find("picture too large or of no size"), std::string::npos)
          << e.what();
    }
  }
  std::filesystem::remove(Datei);
}

// The groups a range of columns reaches, in a row that leaves the last group
// short, one that fills all 64 (the top bit, and every bit at once) and one
// narrower than 64 columns; the runs of a mask cover exactly its groups, each
// run as long as it can be.
TEST(ColumnGroups, ARangeMarksTheGroupsItReachesAndTheRunsGiveThemBack) {
  constexpr std::uint64_t kAll = ~std::uint64_t{0};
  struct Case {
    int columns, from, to;
    std::uint64_t mask;
  };
  // The end of a range is exclusive. With 500 or 512 columns a group is 8 wide, so 7 to 9 holds
  // columns 7 and 8 and touches groups 0 and 1, and 8 to 504 covers groups 1 to 62. With 10
  // columns each column is its own group. An empty range gives no bits.
  const Case cases[] = {
      {500, 0, 1, 1},          {500, 7, 9, 0b11},
      {500, 496, 500, std::uint64_t{1} << 62},
      {500, 0, 500, kAll >> 1},  // 63 groups of 8, the last one 4 wide
      {512, 0, 512, kAll},     {512, 504, 512, std::uint64_t{1} << 63},
      {512, 8, 504, (kAll >> 2) << 1},
      {10, 3, 7, 0b1111000},   {10, 5, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + ": " + std::to_string(c.from) + ".." +
                 std::to_string(c.to));
    const platform::ColumnGroups groups(c.columns);
    EXPECT_EQ(groups.Mask(c.from, c.to), c.mask);
  }
  const platform::ColumnGroups groups(512);
  // 0b1011001 has to give three runs: columns 0 to 8, 24 to 40 and 48 to 56.
  for (const std::uint64_t mask : {kAll, std::uint64_t{1} << 63, std::uint64_t{0b1011001},
                                   (std::uint64_t{1} << 63) | 1, std::uint64_t{0}}) {
    std::uint64_t again = 0;
    int lastEnd = -1;
    groups.Runs(mask, [&](int first, int end) {
      // The comparison is strict, so two runs may not even touch: neighbouring groups must come as
      // one run. Starting lastEnd at -1 lets the first run begin at column 0.
      EXPECT_LT(lastEnd, first);  // apart, from the left
      EXPECT_LT(first, end);
      lastEnd = end;
      // Turning each run back into bits and joining them gives the mask again only if no group was
      // missed or added.
      again |= groups.Mask(first, std::min(end, 512));
    });
    EXPECT_EQ(again, mask);
  }
  int runs = 0;
  groups.Runs(kAll, [&](int first, int end) {
    EXPECT_EQ(first, 0);
    EXPECT_EQ(end, 512);
    ++runs;
  });
  EXPECT_EQ(runs, 1);
}

TEST(Text, WholeNumbersAreDecimalAndAnythingElseIsNamedInTheError) {
  EXPECT_EQ(platform::StrToInt("42"), 42);
  EXPECT_EQ(platform::StrToInt("-7"), -7);
  EXPECT_EQ(platform::StrToInt("  12"), 12);
  EXPECT_EQ(platform::StrToInt("+3"), 3);
  // Written as a subtraction because 2147483648 does not fit an int, so the plain literal would
  // have a wider type.
  EXPECT_EQ(platform::StrToInt("-2147483648"), -2147483647 - 1);
  // Blanks and a plus sign are accepted in front, but nothing may follow the digits. 2147483648 is
  // one above the largest int.
  for (const char* Falsch : {"", "x", "12 ", "1.5", "2147483648", "-", "0x10", "--1"}) {
    try {
      platform::StrToInt(Falsch);
      ADD_FAILURE() << "accepted '" << Falsch << "'";
    } catch (const platform::ConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(Falsch) + "' is not a valid whole number");
    }
  }
}

// The same on every C++ library: the browser's reads decimals without from_chars.
TEST(Text, ADecimalIsTheWholeTextAsFromCharsReadsItAndNothingElse) {
  const std::pair<const char*, double> Gute[] = {
      {"1", 1}, {"0.0625", 0.0625}, {"-2.5e1", -25}, {".5", 0.5}, {"5.", 5}, {"00.1", 0.1}};
  for (const auto& [Text, Wert] : Gute) EXPECT_EQ(platform::ParseDecimal(Text), Wert) << Text;
  // Stricter than StrToInt: a leading blank or plus sign is refused too. Values too large or too
  // small for a double give no result, rather than infinity or zero.
  for (const char* Falsch : {"", " 1", "+1", "1.5x", "0x10", "1,5", "-", "1e", "1e400", "1e-400"}) {
    EXPECT_EQ(platform::ParseDecimal(Falsch), std::nullopt) << Falsch;
  }
}

TEST(Text, Windows1252AndUtf8ReadTheSame) {
  // 0xF6 followed by a plain letter is not valid UTF-8, so the text is read as Windows-1252. The
  // next line is already valid UTF-8 and must not be converted twice.
  EXPECT_EQ(platform::ToUtf8("m\xF6glich"), "m\xC3\xB6glich");
  EXPECT_EQ(platform::ToUtf8("m\xC3\xB6glich"), "m\xC3\xB6glich");
  EXPECT_EQ(platform::ToUtf8("\x80"), "\xE2\x82\xAC");
}

TEST(Text, EveryWindows1252ByteComesBackFromUtf8) {
  std::string Alle;
  // The range includes the five bytes to which Windows-1252 assigns no character; they have to
  // survive the round trip as well.
  for (int c = 1; c < 256; ++c) Alle += static_cast<char>(c);
  const std::string Utf8 = platform::Cp1252ToUtf8(Alle);
  EXPECT_TRUE(platform::IsValidUtf8(Utf8));
  EXPECT_EQ(platform::Utf8ToCp1252(Utf8), Alle);
  // Characters beyond the code page have no place in it.
  EXPECT_EQ(platform::Utf8ToCp1252("\xE2\x86\x92"), std::nullopt);
}

TEST(InputScript, ReadsEveryKindOfEventAndTheHeader) {
  // Two events may share a time, as at 5. The text of an answer runs to the end of the line,
  // blanks included, and may be missing altogether.
  const auto Skript = platform::ParseInputScript(
      "# level Map1.txt\n# seed 42\n\n0 down space # comment\n5 up space\n5 tap ctrl\n"
      "10 move 3 4\n11 click 150 160\n12 music\n13 answer Map 2.txt\n14 answer\n15 cancel\n"
      "16 close\n",
      "s");
  EXPECT_EQ(Skript.level, "Map1.txt");
  EXPECT_EQ(Skript.seed, 42);
  ASSERT_EQ(Skript.events.size(), 10u);
  std::string Zurueck;
  // Writing the events out again checks their times, kinds and arguments in one comparison.
  for (const auto& E : Skript.events) Zurueck += platform::FormatEvent(E) + "\n";
  EXPECT_EQ(Zurueck,
            "0 down space\n5 up space\n5 tap ctrl\n10 move 3 4\n11 click 150 160\n12 music\n"
            "13 answer Map 2.txt\n14 answer\n15 cancel\n16 close\n");
}

TEST(InputScript, ErrorsNameTheLineAndTheReason) {
  struct Fall {
    const char* Text;
    int Zeile;
    const char* Grund;
  };
  const Fall Faelle[] = {
      {"0 down space\nx down space\n", 2, "'x' is not a time"},
      {"10 tap t\n5 tap t\n", 2, "lies before the previous event"},
      {"# c\n\n3 down shift\n", 3, "unknown key 'shift'"},
      {"1 jump\n", 1, "unknown event 'jump'"},
      {"1 move 3\n", 1, "move needs two whole numbers"},
      {"1 click a b\n", 1, "click needs two whole numbers"},
      {"1 close now\n", 1, "unexpected 'now'"},
      {"-5 tap t\n", 1, "'-5' is not a time"},
  };
  for (const Fall& F : Faelle) {
    try {
      platform::ParseInputScript(F.Text, "run.txt");
      ADD_FAILURE() << "accepted: " << F.Text;
    } catch (const platform::ScriptError& e) {
      EXPECT_EQ(e.Line(), F.Zeile) << F.Text;
      const std::string Meldung = e.what();
      // Searching backwards from position 0 can match only at the start, so this tests that the
      // message begins with file and line.
      EXPECT_EQ(Meldung.rfind("run.txt:" + std::to_string(F.Zeile) + ": ", 0), 0u) << Meldung;
      EXPECT_NE(Meldung.find(F.Grund), std::string::npos) << Meldung;
    }
  }
}

}  // namespace
