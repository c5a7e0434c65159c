// The picture store: every file decoded once and shared, yet every load answers
// as a fresh load of the file would, at the same moment; and the objects of a
// level sharing their pictures.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/Error.h"
#include "platform/GameFolder.h"
#include "platform/PictureStore.h"
#include "support/Spielhilfen.h"
#include "support/Testspiel.h"

namespace {

namespace fs = std::filesystem;
using platform::Picture;

// The order of the members matters: the folder on disk must exist before Spielordner takes its
// path, and Spielordner before the store that is built on it. They are destroyed in reverse.
struct Lager {
  TestSpielordner Ordner;
  platform::GameFolder Spielordner{Ordner.Pfad()};
  platform::PictureStore Bilder{Spielordner};

  fs::path Datei(const std::string& Name) const { return Ordner.Pfad() / "bilder" / Name; }
};

// What a load gave: its error, or its pixels.
struct Ausgang {
  // Empty after a load that worked; after a failed one Bild is the empty bitmap. Comparing two of
  // these therefore compares error text and pixels at once.
  std::string Fehler;
  platform::Bitmap Bild;
  friend bool operator==(const Ausgang&, const Ausgang&) = default;
};

// Runs Lade and turns a FileError into a value, so that two loads can be compared whether they
// work or fail. Any other exception passes through and fails the test.
template <class F>
Ausgang Laden(F&& Lade) {
  try {
    return {"", Lade()};
  } catch (const platform::FileError& e) {
    return {e.what(), {}};
  }
}

TEST(Bildspeicher, EineDateiWirdEinmalDekodiertUndVonAllenGeteilt) {
  Lager L;
  L.Ordner.Bild("block", 4, 3, 0x123456);
  const Picture A = L.Bilder.Load("bilder/block.bmp");
  const Picture B = L.Bilder.Load("bilder/BLOCK.bmp");  // the same file, found by any case
  EXPECT_TRUE(A.SharedWith(B));
  EXPECT_EQ(L.Bilder.Decodes(), 1u);
  EXPECT_EQ(A.Width(), 4);
  EXPECT_EQ(A.Height(), 3);
  EXPECT_EQ(A.Pixel(3, 2), 0x123456u);
  // The shared picture is also compared with the file decoded directly, past the store.
  EXPECT_EQ(A.Pixels(), platform::Bitmap::Load(L.Datei("block.bmp")));
}

TEST(Bildspeicher, EineGeaenderteDateiWirdNeuGelesenUndGezeigteBilderBleibenWieSieWaren) {
  Lager L;
  L.Ordner.Bild("block", 4, 3, 0x111111);
  const Picture Alt = L.Bilder.Load("bilder/block.bmp");
  L.Ordner.Bild("block", 4, 3, 0x222222);  // same size, other pixels
  const Picture Neu = L.Bilder.Load("bilder/block.bmp");
  EXPECT_EQ(Neu.Pixel(0, 0), 0x222222u);
  EXPECT_EQ(Alt.Pixel(0, 0), 0x111111u);
  EXPECT_FALSE(Alt.SharedWith(Neu));
  // A third load finds the file unchanged since Neu and shares its pixels, which is why the count
  // below is 2 and not 3.
  EXPECT_TRUE(Neu.SharedWith(L.Bilder.Load("bilder/block.bmp")));
  EXPECT_EQ(L.Bilder.Decodes(), 2u);
}

// A file that went missing or broke after a good load gives the error a fresh
// load gives, then; mended again, it loads again.
TEST(Bildspeicher, FehlerSindDieEinesFrischenLadensUndBleibenNichtHaengen) {
  struct Fall {
    const char* Name;
    std::string Inhalt;  // empty: the file is removed
  };
  std::string Abgeschnitten;
  {
    // A store of its own, used only to get the bytes of a well-formed picture file; half of them
    // make the file that is cut short.
    Lager Muster;
    Muster.Ordner.Bild("block", 20, 20, 0x336699);
    std::ifstream In(Muster.Datei("block.bmp"), std::ios::binary);
    Abgeschnitten.assign(std::istreambuf_iterator<char>(In), {});
    Abgeschnitten.resize(Abgeschnitten.size() / 2);
  }
  std::string Riesig(54, '\0');  // a header that claims 100000 x 100000 pixels
  Riesig[0] = 'B';
  Riesig[1] = 'M';
  Riesig[14] = 40;
  // Width stands at offset 18 and height at 22, low byte first: A0 86 01 00 is 0x000186A0, which
  // is 100000. The fourth byte is already zero.
  Riesig[18] = Riesig[22] = static_cast<char>(0xA0);
  Riesig[19] = Riesig[23] = static_cast<char>(0x86);
  Riesig[20] = Riesig[24] = 0x01;
  const Fall Faelle[] = {
      {"missing", ""},
      {"no picture", "hello"},
      {"cut short", Abgeschnitten},
      {"too large", Riesig},
  };
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(F.Name);
    Lager L;
    L.Ordner.Bild("block", 20, 20, 0x336699);
    // The good load comes first so that the store already holds the picture when the file breaks;
    // answering with that old picture would fail the comparison below.
    ASSERT_EQ(L.Bilder.Load("bilder/block.bmp").Pixel(0, 0), 0x336699u);
    if (F.Inhalt.empty()) {
      L.Ordner.Entferne("bilder/block.bmp");
    } else {
      L.Ordner.Datei("bilder/block.bmp", F.Inhalt);
    }
    // Goes past the store but finds the file through the same game folder, so a missing file fails
    // in the same search for both.
    const Ausgang Frisch = Laden(
        [&] { return platform::Bitmap::Load(L.Spielordner.Find("bilder/block.bmp")); });
    // The lambda returns the pixels by value, so they outlive the temporary Picture they come
    // from.
    const Ausgang Gespeichert =
        Laden([&] { return L.Bilder.Load("bilder/block.bmp").Pixels(); });
    // Makes sure the file really is unreadable; two loads that both worked would also compare
    // equal.
    EXPECT_FALSE(Frisch.Fehler.empty());
    EXPECT_EQ(Gespeichert.Fehler, Frisch.Fehler);
    EXPECT_TRUE(Gespeichert == Frisch);
    // Another colour than the first picture, so neither a remembered error nor the old pixels can
    // pass for a new load.
    L.Ordner.Bild("block", 20, 20, 0x446688);
    EXPECT_EQ(L.Bilder.Load("bilder/block.bmp").Pixel(0, 0), 0x446688u);
  }
}

TEST(Bildspeicher, InEinemStapelWirdJederNameNurEinmalGesuchtUndGelesen) {
  Lager L;
  L.Ordner.Bild("block", 4, 3, 0x123456);
  {
    // The batch lasts until the end of this block. Within it the second load still gets the shared
    // picture although the file is gone; after it the name is looked up again and the load throws.
    const platform::PictureStore::Batch Stapel(L.Bilder);
    const Picture A = L.Bilder.Load("bilder/block.bmp");
    L.Ordner.Entferne("bilder/block.bmp");
    EXPECT_TRUE(A.SharedWith(L.Bilder.Load("bilder/block.bmp")));
  }
  EXPECT_THROW(L.Bilder.Load("bilder/block.bmp"), platform::FileError);
}

TEST(Bildspeicher, ObjekteEinesLevelsTeilenIhreBilderUndEinNeustartDekodiertNichts) {
  TestSpiel Spiel(Level({StartZeile(100, 200), "7,300,40,100,1,40,1,,false,block,1,",
                         "7,400,40,100,1,40,1,,false,block,2,",
                         "16,600,300,40,1,40,1,,,gegner2,0,0,",
                         "16,700,300,40,1,40,1,,,gegner2,0,0,"}));
  Spiel.Ordner.Bild("gegner2", 40, 40, 0x00C000);
  Spiel.Start();
  EXPECT_TRUE(Objekte[1]->Bild.SharedWith(Objekte[2]->Bild));
  EXPECT_TRUE(Objekte[1]->Maske.SharedWith(Objekte[2]->Maske));
  EXPECT_TRUE(GegnerListe[0]->Bild.SharedWith(GegnerListe[1]->Bild));
  // Taken after the first start and compared with the count after the second, so the test does not
  // depend on how many pictures a start loads.
  const std::size_t Dekodiert = Spiel.App->Pictures().Decodes();
  Spiel.Start();
  EXPECT_EQ(Spiel.App->Pictures().Decodes(), Dekodiert);
  EXPECT_TRUE(Objekte[1]->Bild.SharedWith(Objekte[2]->Bild));
}

}  // namespace
