// The game installed like a desktop program: `cmake --install` into a
// temporary folder, the validators of the desktop files, the installed game
// run from elsewhere, the player's own folder, and the Debian package.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Png.h"
#include "support/Dateiinhalt.h"
#include "support/Prozess.h"
#include "support/Testspiel.h"
#include "support/Umgebung.h"

namespace {

namespace fs = std::filesystem;

const std::string kId = ZWIRK_ID;

bool Enthaelt(const std::string& Text, const std::string& Teil) {
  return Text.find(Teil) != std::string::npos;
}

// The build installed under `Prefix` into a temporary DESTDIR, as a packager does.
class Installation {
 public:
  explicit Installation(const std::string& Prefix = "/usr") : Prefix_(Prefix) {
    Umgebung U;
    U.Setze("DESTDIR", Ordner_.Pfad().string());
    const Prozessergebnis R =
        Ausfuehren(ZWIRK_CMAKE, {"--install", ZWIRK_BUILD_DIR, "--prefix", Prefix}, 60);
    EXPECT_EQ(R.Status, 0) << R.Ausgabe << R.Fehlerausgabe;
  }

  // The installed tree; `Wurzel() / "usr/bin/zwirk"` for the prefix /usr.
  const fs::path& Wurzel() const { return Ordner_.Pfad(); }
  fs::path Unter(const std::string& Relativ) const {
    return Ordner_.Pfad() / fs::path(Prefix_).relative_path() / Relativ;
  }

 private:
  std::string Prefix_;
  TestSpielordner Ordner_;
};

// The width, height and colour type of a PNG file, read from its header.
struct PngKopf {
  std::uint32_t Breite = 0, Hoehe = 0;
  int Farbtyp = -1;
};
PngKopf LiesPngKopf(const fs::path& Datei) {
  const std::string B = Dateiinhalt(Datei);
  PngKopf K;
  if (B.size() < 33 || B.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || B.compare(12, 4, "IHDR") != 0) {
    return K;
  }
  const auto Zahl = [&](std::size_t At) {
    std::uint32_t Z = 0;
    for (std::size_t i = 0; i < 4; ++i) Z = Z << 8 | static_cast<unsigned char>(B[At + i]);
    return Z;
  };
  K.Breite = Zahl(16);
  K.Hoehe = Zahl(20);
  K.Farbtyp = static_cast<unsigned char>(B[25]);
  return K;
}

TEST(Installation, TheDesktopEntryMetadataAndManPagePassTheirValidators) {
  const Installation I;
  const fs::path Eintrag = I.Unter("share/applications/" + kId + ".desktop");
  const fs::path Metadaten = I.Unter("share/metainfo/" + kId + ".metainfo.xml");
  const fs::path Handbuch = I.Unter("share/man/man6/zwirk.6");

  const Prozessergebnis Desktop = Ausfuehren("/usr/bin/desktop-file-validate", {Eintrag.string()});
  EXPECT_EQ(Desktop.Status, 0) << "desktop-file-validate (desktop-file-utils) must be installed";
  EXPECT_EQ(Desktop.Ausgabe + Desktop.Fehlerausgabe, "");

  const Prozessergebnis AppStream =
      Ausfuehren("/usr/bin/appstreamcli", {"validate", "--no-net", "--pedantic", Metadaten.string()});
  EXPECT_EQ(AppStream.Status, 0) << AppStream.Ausgabe << AppStream.Fehlerausgabe;
  EXPECT_TRUE(Enthaelt(AppStream.Ausgabe, "Validation was successful")) << AppStream.Ausgabe;
  EXPECT_FALSE(Enthaelt(AppStream.Ausgabe, "pedantic")) << AppStream.Ausgabe;
  const std::string Xml = Dateiinhalt(Metadaten);
  EXPECT_TRUE(Enthaelt(Xml, "<release version=\"" ZWIRK_VERSION "\"")) << Xml;
  EXPECT_TRUE(Enthaelt(Xml, "<launchable type=\"desktop-id\">" + kId + ".desktop<")) << Xml;

  Umgebung U;
  U.Setze("MANWIDTH", "80");
  const Prozessergebnis Man = Ausfuehren("/usr/bin/man", {"--warnings", "-l", Handbuch.string()});
  EXPECT_EQ(Man.Status, 0) << Man.Fehlerausgabe;
  EXPECT_EQ(Man.Fehlerausgabe, "");
  EXPECT_TRUE(Enthaelt(Man.Ausgabe, "zwirk - Finde den Zwirk")) << Man.Ausgabe;
  EXPECT_TRUE(Enthaelt(Man.Ausgabe, "zwirk " ZWIRK_VERSION)) << Man.Ausgabe;
}

TEST(Installation, TheIconsAreSquarePngsAtEachSize) {
  const Installation I;
  for (const int Groesse : {48, 128, 256}) {
    SCOPED_TRACE(Groesse);
    const std::string Seite = std::to_string(Groesse);
    const fs::path Icon = I.Unter("share/icons/hicolor/" + Seite + "x" + Seite + "/apps/" + kId + ".png");
    const PngKopf K = LiesPngKopf(Icon);
    EXPECT_EQ(K.Breite, static_cast<std::uint32_t>(Groesse));
    EXPECT_EQ(K.Hoehe, static_cast<std::uint32_t>(Groesse));
    EXPECT_EQ(K.Farbtyp, 6) << "RGB with alpha: the figure stands on a transparent square";
    // Enlarged by the largest whole factor: the figure fills five sixths of the height.
    const platform::Bitmap Bild = platform::LoadPng(Icon);
    int Oben = Groesse, Unten = -1;
    for (int y = 0; y < Groesse; ++y) {
      for (int x = 0; x < Groesse; ++x) {
        if (Bild.Pixel(x, y) != 0) {
          Oben = std::min(Oben, y);
          Unten = std::max(Unten, y);
        }
      }
    }
    EXPECT_GE(Unten - Oben + 1, Groesse * 5 / 6);
  }
  const std::string Svg = Dateiinhalt(I.Unter("share/icons/hicolor/scalable/apps/" + kId + ".svg"));
  EXPECT_TRUE(Enthaelt(Svg, "viewBox=\"0 0 40 40\"")) << Svg.substr(0, 300);
}

// The installed tree is moved after installing, and the game is started from
// another folder without --dir, with no XDG data folder that holds a game.
class VerschobenesSpiel : public ::testing::Test {
 protected:
  VerschobenesSpiel() {
    Verschoben_ = Arbeit_.Pfad() / "verschoben";
    fs::rename(I_.Wurzel(), Verschoben_);
    Spieler_ = Arbeit_.Pfad() / "daten/zwirk";
    fs::create_directories(Spieler_);
    U_.Setze("XDG_DATA_HOME", (Arbeit_.Pfad() / "daten").string());
    U_.Setze("XDG_DATA_DIRS", (Arbeit_.Pfad() / "nirgends").string());
  }
  ~VerschobenesSpiel() override { fs::rename(Verschoben_, I_.Wurzel()); }

  Prozessergebnis Zwirk(const std::vector<std::string>& Argumente) {
    return Ausfuehren((Verschoben_ / "opt/spiele/bin/zwirk").string(), Argumente, 60,
                      Arbeit_.Pfad());
  }
  // A file in the player's folder.
  void Eigenes(const std::string& Relativ, const std::string& Inhalt) {
    fs::create_directories((Spieler_ / Relativ).parent_path());
    std::ofstream(Spieler_ / Relativ, std::ios::binary) << Inhalt;
  }

  Installation I_{"/opt/spiele"};
  TestSpielordner Arbeit_;
  fs::path Verschoben_, Spieler_;
  Umgebung U_;
};

TEST_F(VerschobenesSpiel, ChecksAndPlaysTheDefaultLevelAsTheBuildDoes) {
  const Prozessergebnis Version = Zwirk({"--version"});
  EXPECT_EQ(Version.Ausgabe, "zwirk " ZWIRK_VERSION "\n");

  const Prozessergebnis Pruefung = Zwirk({"--check", "Map101.txt"});
  EXPECT_EQ(Pruefung.Status, 0) << Pruefung.Ausgabe << Pruefung.Fehlerausgabe;
  EXPECT_TRUE(Pruefung.Ausgabe.starts_with("Map101.txt: ok:")) << Pruefung.Ausgabe;

  // The recorded winning run gives the very trace of the game in the build.
  const std::string Lauf = ZWIRK_SOURCE_DIR "/levels/Map101.run";
  const Prozessergebnis Installiert = Zwirk({"--headless", "--input", Lauf, "--trace", "-"});
  const Prozessergebnis Gebaut = Ausfuehren(
      ZWIRK_EXE, {"--headless", "--dir", ZWIRK_GAME_DIR, "--input", Lauf, "--trace", "-"}, 60);
  ASSERT_EQ(Installiert.Status, 0) << Installiert.Fehlerausgabe;
  EXPECT_TRUE(LetzterZustand(Installiert.Ausgabe).at("Gewonnen").get<bool>());
  EXPECT_TRUE(Installiert.Ausgabe == Gebaut.Ausgabe) << "the installed game plays differently";
}

// The shipped levels' winning runs lie beside them: the editor replays each to
// mark its level verified, and a player replays one by its name alone.
TEST_F(VerschobenesSpiel, TheShippedRunsVerifyTheirLevelsAndReplayByName) {
  std::ofstream(Arbeit_.Pfad() / "nichts.txt") << "";
  for (const std::string Level : {"Map101", "Map1", "Map2"}) {
    SCOPED_TRACE(Level);
    EXPECT_EQ(Dateiinhalt(Verschoben_ / "opt/spiele/share/zwirk" / (Level + ".run")),
              Dateiinhalt(ZWIRK_SOURCE_DIR "/levels/" + Level + ".run"));
    const Prozessergebnis Editor =
        Zwirk({"--headless", "--edit", Level + ".txt", "--input", "nichts.txt"});
    EXPECT_EQ(Editor.Status, 0) << Editor.Fehlerausgabe;
    EXPECT_TRUE(Enthaelt(Editor.Ausgabe, Level + ".txt: verified: the recorded run " + Level +
                                             ".run reaches the goal\n"))
        << Editor.Ausgabe << Editor.Fehlerausgabe;
  }

  // The window (SDL's dummy driver) plays the run in real time: stopped after
  // a while, its trace so far is the start of the headless replay's.
  const fs::path Spur = Arbeit_.Pfad() / "spur.txt";
  Ausfuehren("/usr/bin/timeout",
             {"-k", "5", "2", (Verschoben_ / "opt/spiele/bin/zwirk").string(), "--replay",
              "Map1.run", "--trace", Spur.string()},
             30, Arbeit_.Pfad());
  std::string Fenster = Dateiinhalt(Spur);
  // The state at the window's close ends it ("final"), at no tick of the run.
  if (const auto Schluss = Fenster.find("\"final\":true"); Schluss != std::string::npos) {
    Fenster.erase(Fenster.rfind('\n', Schluss) + 1);
  }
  const Prozessergebnis Headless = Ausfuehren(
      ZWIRK_EXE, {"--headless", "--dir", ZWIRK_GAME_DIR, "--input",
                  ZWIRK_SOURCE_DIR "/levels/Map1.run", "--trace", "-"}, 60);
  ASSERT_FALSE(Fenster.empty()) << "the window played nothing";
  EXPECT_EQ(nlohmann::json::parse(Fenster.substr(0, Fenster.find('\n'))).at("MapDatei"),
            "Map1.txt");
  EXPECT_TRUE(Headless.Ausgabe.starts_with(Fenster))
      << "the window's replay left the recorded run";
}

TEST_F(VerschobenesSpiel, FindsThePlayersMapByLevelByCheckAndByTheMapButton) {
  // Two objects on the game's own pictures.
  Eigenes("Eigene.txt", "2\n1,100,200,40,1,40,1,,,start,\n3,300,100,20,1,20,1,50,,zwirk,\nnacht\n");
  const auto Geladen = [](const Prozessergebnis& R) {
    EXPECT_EQ(R.Status, 0) << R.Fehlerausgabe;
    const nlohmann::json Zustand = LetzterZustand(R.Ausgabe);
    EXPECT_EQ(Zustand.at("MapDatei"), "Eigene.txt");
    EXPECT_EQ(Zustand.at("Objekte").size(), 2u);
  };
  Geladen(Zwirk({"--headless", "--level", "Eigene.txt", "--until", "200", "--trace", "-"}));

  const Prozessergebnis Pruefung = Zwirk({"--check", "Eigene.txt"});
  EXPECT_TRUE(Pruefung.Ausgabe.starts_with("Eigene.txt: ok: 2 objects, 0 enemies")) << Pruefung.Ausgabe;

  // Esc opens the menu; the Map button asks for the name.
  std::ofstream(Arbeit_.Pfad() / "menue.txt") << "100 tap esc\n500 click 250 225\n510 answer Eigene.txt\n";
  Geladen(Zwirk({"--headless", "--input", "menue.txt", "--until", "800", "--trace", "-"}));
}

TEST_F(VerschobenesSpiel, APictureInThePlayersFolderOverridesTheGames) {
  constexpr std::uint32_t kFarbe = 0xFF00FF;
  fs::create_directories(Spieler_ / "bilder");
  platform::Bitmap(1000, 500, kFarbe).Save(Spieler_ / "bilder/himmel.bmp");
  const fs::path Bild = Arbeit_.Pfad() / "bild.bmp";
  const Prozessergebnis R = Zwirk({"--headless", "--until", "100", "--frame", Bild.string()});
  ASSERT_EQ(R.Status, 0) << R.Fehlerausgabe;
  // The sky of Map101 at the top of the picture.
  EXPECT_EQ(platform::Bitmap::Load(Bild).Pixel(250, 20), kFarbe);
}

TEST(Installation, TheDebianPackageHoldsTheInstalledFilesAndItsDependencies) {
  const TestSpielordner Ausgabe;
  const Prozessergebnis Bau = Ausfuehren(
      ZWIRK_CPACK, {"-G", "DEB", "--config", ZWIRK_BUILD_DIR "/CPackConfig.cmake", "-B",
                    Ausgabe.Pfad().string()},
      180);
  ASSERT_EQ(Bau.Status, 0) << Bau.Ausgabe << Bau.Fehlerausgabe;
  fs::path Paket;
  for (const auto& Eintrag : fs::directory_iterator(Ausgabe.Pfad())) {
    if (Eintrag.path().extension() == ".deb") Paket = Eintrag.path();
  }
  ASSERT_TRUE(Paket.filename().string().starts_with("zwirk_" ZWIRK_VERSION "_")) << Bau.Ausgabe;

  const std::string Inhalt = Ausfuehren("/usr/bin/dpkg-deb", {"--contents", Paket.string()}).Ausgabe;
  for (const std::string& Datei :
       {std::string("./usr/bin/zwirk"), std::string("./usr/share/zwirk/Map101.txt"),
        std::string("./usr/share/zwirk/Map2.txt"), std::string("./usr/share/zwirk/Map1.run"),
        std::string("./usr/share/zwirk/bilder/spieler.bmp"),
        std::string("./usr/share/zwirk/sounds/HG1.mid"),
        "./usr/share/applications/" + kId + ".desktop",
        "./usr/share/metainfo/" + kId + ".metainfo.xml",
        "./usr/share/icons/hicolor/48x48/apps/" + kId + ".png",
        "./usr/share/icons/hicolor/128x128/apps/" + kId + ".png",
        "./usr/share/icons/hicolor/256x256/apps/" + kId + ".png",
        std::string("./usr/share/man/man6/zwirk.6")}) {
    EXPECT_TRUE(Enthaelt(Inhalt, " " + Datei + "\n")) << Datei;
  }
  const auto Feld = [&](const std::string& Name) {
    return Ausfuehren("/usr/bin/dpkg-deb", {"--field", Paket.string(), Name}).Ausgabe;
  };
  EXPECT_EQ(Feld("Version"), ZWIRK_VERSION "\n");
  // The libraries the game links, found by dpkg-shlibdeps, and the font.
  const std::string Abhaengig = Feld("Depends");
  for (const char* Teil : {"libc6", "libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0",
                           "fonts-dejavu-core"}) {
    EXPECT_TRUE(Enthaelt(Abhaengig, Teil)) << Teil << " in " << Abhaengig;
  }
  EXPECT_TRUE(Enthaelt(Feld("Recommends"), "timgm6mb-soundfont"));
}

}  // namespace
