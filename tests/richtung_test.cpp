// The figure's facing and the pictures of figure and weapon that go with it:
// which files are read, and when.

#include <gtest/gtest.h>

#include <memory>

#include "platform/Error.h"
#include "support/Spielhilfen.h"
#include "support/Testspiel.h"

namespace {

struct Richtungen {
  TestSpiel Spiel{Level({StartZeile(5000, 3000), "4,5000,3000,40,1,20,1,,,,"})};
  Richtungen() { Spiel.Start(); }
  // Overwrites a picture on disk, so that the colour tells whether it was read again.
  void Umfaerben(const std::string& Name, std::uint32_t Farbe) {
    Spiel.Ordner.Bild(Name, 40, 20, Farbe);
  }
  TWaffe& GibWaffe(const std::string& Name) {
    Figur->Waffen.push_back(std::make_unique<TWaffe>(40, 20, 100, 1, 20, 300, Name, Name));
    return *Figur->Waffen.back();
  }
};

}  // namespace

TEST(SetzeRichtung, DieBilderWerdenNurBeimWechselGelesen) {
  Richtungen R;
  EXPECT_EQ(Figur->Richtung, 0);
  EXPECT_EQ(Figur->BildAktuell, "spieler");

  R.Umfaerben("spieler", 0x111111);
  Figur->SetzeRichtung(2);  // the first turn reads the right-facing pictures
  EXPECT_EQ(Figur->Richtung, 2);
  EXPECT_EQ(Figur->BildAktuell, "spieler");
  EXPECT_EQ(Figur->Bild.Pixel(0, 0), 0x111111u);

  R.Umfaerben("spieler", 0x222222);
  Figur->SetzeRichtung(2);  // no change, nothing read
  EXPECT_EQ(Figur->Bild.Pixel(0, 0), 0x111111u);

  Figur->SetzeRichtung(1);
  EXPECT_EQ(Figur->Richtung, 1);
  EXPECT_EQ(Figur->BildAktuell, "spieler_o");
  Figur->SetzeRichtung(2);
  EXPECT_EQ(Figur->BildAktuell, "spieler");
  EXPECT_EQ(Figur->Bild.Pixel(0, 0), 0x222222u);
}

// Both arrow keys held: every tick turns right, then left again, and so reads
// both sets of pictures anew.
TEST(SetzeRichtung, BeideTastenLesenInJedemTaktBeideBilder) {
  Richtungen R;
  Hinstellen(1000);
  R.Spiel.App->Keys().Down(platform::Key::Right);
  R.Spiel.App->Keys().Down(platform::Key::Left);
  R.Spiel.Takt();
  EXPECT_EQ(Figur->Richtung, 1);
  for (std::uint32_t Farbe : {0x444444u, 0x555555u}) {
    R.Umfaerben("spieler_o", Farbe);
    R.Spiel.Takt();
    EXPECT_EQ(Figur->Richtung, 1);
    EXPECT_EQ(Figur->BildAktuell, "spieler_o");
    EXPECT_EQ(Figur->Bild.Pixel(0, 0), Farbe);
  }
}

TEST(SetzeRichtung, AndereWerteAendernNichts) {
  Richtungen R;
  Figur->SetzeRichtung(1);
  R.Spiel.Ordner.Entferne("bilder/spieler.bmp");  // any read would fail now
  for (int Wert : {0, 3, -1}) {
    EXPECT_NO_THROW(Figur->SetzeRichtung(Wert));
    EXPECT_EQ(Figur->Richtung, 1);
    EXPECT_EQ(Figur->BildAktuell, "spieler_o");
  }
}

TEST(SetzeRichtung, DieWaffeInDerHandDrehtSichMitDieAnderenNicht) {
  Richtungen R;
  TWaffe& Mg = R.GibWaffe("mg");
  TWaffe& Laser = R.GibWaffe("laser");
  Figur->AktuelleWaffe = &Mg;
  Figur->SetzeRichtung(1);
  EXPECT_EQ(Mg.BildAktuell, "mg_o");
  EXPECT_EQ(Mg.Bild.Pixel(0, 0), 0x909090u);
  EXPECT_EQ(Laser.BildAktuell, "laser");
  Figur->SetzeRichtung(2);
  EXPECT_EQ(Mg.BildAktuell, "mg");
  EXPECT_EQ(Mg.Bild.Pixel(0, 0), 0x808080u);

  // With nothing in hand only the figure turns.
  Figur->AktuelleWaffe = nullptr;
  Figur->SetzeRichtung(1);
  EXPECT_EQ(Figur->BildAktuell, "spieler_o");
  EXPECT_EQ(Mg.BildAktuell, "mg");
}

TEST(SetzeRichtung, EinFehlendesBildLaesstDieRichtungStehen) {
  Richtungen R;
  Figur->SetzeRichtung(2);
  const std::uint32_t Vorher = Figur->Bild.Pixel(0, 0);
  R.Spiel.Ordner.Entferne("bilder/spieler_o_n.bmp");
  EXPECT_THROW(Figur->SetzeRichtung(1), platform::Error);
  EXPECT_EQ(Figur->Richtung, 2);
  EXPECT_EQ(Figur->BildAktuell, "spieler");
  EXPECT_EQ(Figur->Bild.Pixel(0, 0), Vorher);
}

// Ausrichten(d) gives the pictures for d unless the figure faces the other way.
TEST(Ausrichten, NurInDieRichtungDerFigurOderVorDerErstenDrehung) {
  struct Fall {
    int FigurRichtung;
    int d;
    const char* Bild;  // "-": unchanged
  };
  const Fall Faelle[] = {{0, 1, "mg_o"}, {1, 1, "mg_o"}, {2, 1, "-"}, {0, 2, "mg"},
                         {2, 2, "mg"},   {1, 2, "-"},    {0, 0, "-"}, {2, 0, "-"},
                         {1, 3, "-"}};
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(std::to_string(F.FigurRichtung) + " " + std::to_string(F.d));
    Richtungen R;
    TWaffe& Mg = R.GibWaffe("mg");
    Mg.BildAktuell = "-";
    Figur->Richtung = F.FigurRichtung;
    Mg.Ausrichten(F.d);
    EXPECT_EQ(Mg.BildAktuell, F.Bild);
  }
}

TEST(Ausrichten, LiestBeiJedemAufrufNeuNurNichtBeiFremdenWaffen) {
  Richtungen R;
  TWaffe& Mg = R.GibWaffe("mg");
  Figur->Richtung = 2;
  R.Umfaerben("mg", 0x333333);
  Mg.Ausrichten(2);  // already showing the right-facing pictures: read again all the same
  EXPECT_EQ(Mg.Bild.Pixel(0, 0), 0x333333u);

  TWaffe& Fremd = R.GibWaffe("mg");
  Fremd.WaffenName = "bogen";  // no pictures of that name exist
  Fremd.BildAktuell = "-";
  EXPECT_NO_THROW(Fremd.Ausrichten(2));
  EXPECT_EQ(Fremd.BildAktuell, "-");
}

// Picked up before the first turn the weapon keeps its right-facing pictures;
// after a turn to the left it gets the left-facing ones at once.
TEST(Ausrichten, AufgehobeneWaffeZeigtDieRichtungDerFigur) {
  for (int Richtung : {0, 1, 2}) {
    SCOPED_TRACE(Richtung);
    Richtungen R;
    if (Richtung != 0) Figur->SetzeRichtung(Richtung);
    Hinstellen(5000, 3000);
    R.Spiel.Form->Aktualisieren();
    ASSERT_NE(Figur->AktuelleWaffe, nullptr);
    EXPECT_EQ(Figur->AktuelleWaffe->BildAktuell, Richtung == 1 ? "mg_o" : "mg");
  }
}
