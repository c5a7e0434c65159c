// The player's folders, writing a file safely, and PNG pictures.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <algorithm>
#include <vector>
#include <optional>
#include <sstream>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/GameFolder.h"
#include "platform/Png.h"
#include "support/Testspiel.h"
#include "support/Umgebung.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that line endings and picture bytes compare exactly. A file that cannot be
// opened gives an empty string, so the comparison fails instead of the read throwing.
std::string Lies(const fs::path& Datei) {
  std::ifstream In(Datei, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

// Sorted because a directory is listed in no fixed order; comparing the whole list also catches
// files that should not be there.
std::vector<std::string> Namen(const fs::path& Ordner) {
  std::vector<std::string> Liste;
  for (const auto& Eintrag : fs::directory_iterator(Ordner)) {
    Liste.push_back(Eintrag.path().filename().string());
  }
  std::sort(Liste.begin(), Liste.end());
  return Liste;
}

TEST(Ablage, ThePlayersFoldersFollowTheXdgRules) {
  struct Fall {
    const char* Xdg;
    const char* Home;
    std::optional<fs::path> Daten;
    std::optional<fs::path> Einstellungen;
  };
  // An absolute XDG path is used as it stands; an unset, relative or empty one falls back to the
  // folders under HOME, and without either there is no folder.
  const Fall Faelle[] = {
      {"/xdg", "/home/p", fs::path("/xdg/zwirk"), fs::path("/xdg/zwirk")},
      {nullptr, "/home/p", fs::path("/home/p/.local/share/zwirk"), fs::path("/home/p/.config/zwirk")},
      {"relativ", "/home/p", fs::path("/home/p/.local/share/zwirk"), fs::path("/home/p/.config/zwirk")},
      {"", "/home/p", fs::path("/home/p/.local/share/zwirk"), fs::path("/home/p/.config/zwirk")},
      {nullptr, nullptr, std::nullopt, std::nullopt},
  };
  for (const Fall& F : Faelle) {
    // Each case sets all three variables, null included, so no case depends on the values of the
    // one before.
    Umgebung U;
    U.Setze("XDG_DATA_HOME", F.Xdg);
    U.Setze("XDG_CONFIG_HOME", F.Xdg);
    U.Setze("HOME", F.Home);
    EXPECT_EQ(platform::PlayerFolder(), F.Daten) << (F.Xdg ? F.Xdg : "(unset)");
    EXPECT_EQ(platform::SettingsFolder(), F.Einstellungen) << (F.Xdg ? F.Xdg : "(unset)");
  }
}

TEST(Ablage, AFileIsWrittenWholeIntoANewFolderAndReplacedWhole) {
  TestSpielordner Ordner;
  const fs::path Datei = Ordner.Pfad() / "neu/tief/karte.txt";
  // Neither neu nor tief exists yet, so the write has to create both levels; the \r\n shows that
  // line endings are not converted.
  platform::WriteFileAtomically(Datei, "erste\r\n");
  EXPECT_EQ(Lies(Datei), "erste\r\n");
  platform::WriteFileAtomically(Datei, std::string(100000, 'x'));
  EXPECT_EQ(Lies(Datei), std::string(100000, 'x'));
  // The target must be the folder's sole entry after two writes: a leftover temporary file would
  // appear in this list.
  EXPECT_EQ(Namen(Datei.parent_path()), std::vector<std::string>{"karte.txt"});
}

TEST(Ablage, AWriteThatFailsLeavesTheOldFileAndNoTemporaryFile) {
  TestSpielordner Ordner;
  const fs::path Alt = Ordner.Pfad() / "alt.txt";
  platform::WriteFileAtomically(Alt, "alt");
  // A folder where the file should be: the rename fails at the very end.
  fs::create_directory(Ordner.Pfad() / "ordner.txt");
  // The target is free to be prepared under a temporary name here, so this case reaches the
  // clean-up after a failed rename.
  EXPECT_THROW(platform::WriteFileAtomically(Ordner.Pfad() / "ordner.txt", "neu"),
               platform::FileError);
  // A file where its folder should be.
  EXPECT_THROW(platform::WriteFileAtomically(Ordner.Pfad() / "alt.txt/x.txt", "neu"),
               platform::FileError);
  EXPECT_EQ(Lies(Alt), "alt");
  EXPECT_TRUE(fs::is_directory(Ordner.Pfad() / "ordner.txt"));
  EXPECT_TRUE(fs::is_empty(Ordner.Pfad() / "ordner.txt"));
  // Looks for a target's name with something appended: ordner.txt.tmp would match, while
  // ordner.txt itself does not.
  for (const std::string& Name : Namen(Ordner.Pfad())) {
    EXPECT_EQ(Name.find(".txt."), std::string::npos) << Name << " was left behind";
  }
}

TEST(Ablage, AFullDiskLeavesTheOldFileWhole) {
  TestSpielordner Ordner;
  const fs::path Datei = Ordner.Pfad() / "karten/karte.txt";
  platform::WriteFileAtomically(Datei, "die alte Karte");
  // A child whose files may not grow beyond 4 KiB meets a full disk.
  const pid_t Kind = fork();
  // The limit is set in a child because it holds for a whole process and, with the hard limit
  // lowered too, could not simply be raised again for the tests that follow.
  ASSERT_GE(Kind, 0);
  if (Kind == 0) {
    // By default SIGXFSZ would end the child at the limit; ignored, it lets the write fail with an
    // error that the code under test can report.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit Grenze{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &Grenze);
    try {
      platform::WriteFileAtomically(Datei, std::string(100000, 'n'));
    } catch (const platform::FileError& e) {
      // Exit code 3 means the error names the file, 4 that it does not, and 0 below that no error
      // was raised. _exit skips the destructors and exit handlers inherited from the parent, whose
      // temporary folder is still in use.
      _exit(std::string(e.what()).find("karte.txt") != std::string::npos ? 3 : 4);
    }
    _exit(0);
  }
  int Status = 0;
  waitpid(Kind, &Status, 0);
  // The exit code has a meaning only if the child ended by itself, not by a signal.
  ASSERT_TRUE(WIFEXITED(Status));
  EXPECT_EQ(WEXITSTATUS(Status), 3) << "the failed write is reported, naming the file";
  // Parent and child share the file system, so what the child's failed write left behind can be
  // checked here.
  EXPECT_EQ(Lies(Datei), "die alte Karte");
  EXPECT_EQ(Namen(Datei.parent_path()), std::vector<std::string>{"karte.txt"});
}

TEST(Ablage, APngHoldsThePictureExactly) {
  TestSpielordner Ordner;
  platform::Bitmap Bild(7, 3);
  for (int y = 0; y < 3; ++y) {
    // No two pixels are alike and the three channels differ, so swapped rows, columns or channels
    // would show. At x = 6, y = 2 the value is 0x70E150 + 0x000202 = 0x70E352, still within 24
    // bits.
    for (int x = 0; x < 7; ++x) Bild.SetPixel(x, y, 0x102030u * static_cast<std::uint32_t>(x + 1) + 0x000101u * y);
  }
  const fs::path Datei = Ordner.Pfad() / "bild.png";
  platform::SavePng(Bild, Datei);
  // The letters start at the second byte of a PNG file; the first is 0x89.
  EXPECT_EQ(Lies(Datei).substr(1, 3), "PNG");
  EXPECT_EQ(platform::LoadPng(Datei), Bild);
  EXPECT_THROW(platform::SavePng(platform::Bitmap(), Ordner.Pfad() / "leer.png"), platform::FileError);
  EXPECT_THROW(platform::LoadPng(Ordner.Pfad() / "fehlt.png"), platform::FileError);
}

// A game folder and a player's folder (home/zwirk), both in one temporary folder.
struct ZweiOrdner {
  // Has to stay the first member: the two paths below are initialised from it, in order of
  // declaration.
  TestSpielordner Oben;
  fs::path Spiel = Oben.Pfad() / "spiel";
  fs::path Spieler = Oben.Pfad() / "home/zwirk";
  void Datei(const fs::path& Pfad, const std::string& Inhalt) {
    fs::create_directories(Pfad.parent_path());
    // The temporary stream is closed at the end of the statement, so the content is written before
    // the next step looks at the file.
    std::ofstream(Pfad, std::ios::binary) << Inhalt;
  }
};

TEST(Ablage, ThePlayersFolderLiesOverTheGameFolder) {
  ZweiOrdner O;
  O.Datei(O.Spiel / "bilder/hg.bmp", "spiel");
  O.Datei(O.Spiel / "bilder/block.bmp", "spiel");
  O.Datei(O.Spiel / "Map101.txt", "spiel");
  O.Datei(O.Spiel / "sounds/start.wav", "spiel");
  O.Datei(O.Spieler / "Bilder/HG.BMP", "spieler");
  O.Datei(O.Spieler / "Eigene.txt", "spieler");
  O.Datei(O.Spieler / "sounds/start.wav", "spieler");
  // A folder named like a file, and a file just outside the player's folder.
  fs::create_directories(O.Spieler / "Map101.txt");
  // This lands in home, beside the player's folder, and nowhere near the game folder, so a lookup
  // that climbed out of the player's folder would find it and fail the cases below.
  O.Datei(O.Spieler / "../draussen.txt", "draussen");

  struct Fall {
    std::string Name;
    std::optional<fs::path> Gefunden;
  };
  // The expected paths show which folder won and that the spelling on disk is returned: eigene.TXT
  // gives Eigene.txt. Map101.txt comes from the game folder because the player's entry of that
  // name is a directory.
  const std::vector<Fall> Faelle{
      {"bilder/hg.bmp", O.Spieler / "Bilder/HG.BMP"},
      {"sounds/start.wav", O.Spieler / "sounds/start.wav"},
      {"eigene.TXT", O.Spieler / "Eigene.txt"},
      {"bilder/block.bmp", O.Spiel / "bilder/block.bmp"},
      {"Map101.txt", O.Spiel / "Map101.txt"},
      {"fehlt.txt", std::nullopt},
      // A name that climbs out is never looked up in the player's folder.
      {"../draussen.txt", std::nullopt},
      {"bilder/../../draussen.txt", std::nullopt},
      // An absolute name is taken as it is.
      {(O.Spieler / "Eigene.txt").string(), O.Spieler / "Eigene.txt"},
  };
  const platform::GameFolder Ordner(O.Spiel, O.Spieler);
  for (const Fall& F : Faelle) {
    EXPECT_EQ(Ordner.TryFind(F.Name), F.Gefunden) << F.Name;
  }
  // Without a player's folder, or with one that does not exist, the game's files.
  for (const auto& Spieler : {std::optional<fs::path>(), std::optional(O.Oben.Pfad() / "fehlt")}) {
    const platform::GameFolder Allein(O.Spiel, Spieler);
    EXPECT_EQ(Allein.TryFind("bilder/hg.bmp"), O.Spiel / "bilder/hg.bmp");
    // Eigene.txt exists only in the player's folder, so finding it here would mean that folder was
    // still searched.
    EXPECT_EQ(Allein.TryFind("Eigene.txt"), std::nullopt);
  }
  try {
    Ordner.Find("bilder/fehlt.bmp");
    FAIL() << "a missing file was found";
  } catch (const platform::FileError& e) {
    // Find throws where TryFind returns nothing, and its message must list both folders searched,
    // the player's first, with the subfolder spelled as it was asked for.
    const std::string Text = e.what();
    EXPECT_NE(Text.find((O.Spieler / "bilder").string() + " and " + (O.Spiel / "bilder").string()),
              std::string::npos) << Text;
  }
}

TEST(Ablage, TheGameFolderIsFoundBeforeThePlayersOwnWhichLiesOverIt) {
  ZweiOrdner O;
  const fs::path Installiert = O.Oben.Pfad() / "daten/zwirk";
  fs::create_directories(Installiert / "bilder");
  fs::create_directories(O.Spieler / "zwirk/bilder");
  Umgebung U;
  // The player's folder is zwirk below this path, so it becomes home/zwirk/zwirk here, not
  // O.Spieler itself.
  U.Setze("XDG_DATA_HOME", O.Spieler.string());
  // The first entry does not exist, so the search has to pass over it and go on to the second.
  U.Setze("XDG_DATA_DIRS", (O.Oben.Pfad() / "leer").string() + ":" + Installiert.parent_path().string());
  // The player's folder holds a picture of its own, yet the installed game is the game folder.
  const platform::GameFolder Gefunden = platform::GameFolder::Locate(std::nullopt);
  EXPECT_EQ(Gefunden.Root(), Installiert);
  EXPECT_EQ(Gefunden.Player(), O.Spieler / "zwirk");
  // --dir names the game folder; the player's folder still lies over it.
  fs::create_directories(O.Spiel);
  const platform::GameFolder Genannt = platform::GameFolder::Locate(O.Spiel);
  EXPECT_EQ(Genannt.Root(), fs::absolute(O.Spiel));
  EXPECT_EQ(Genannt.Player(), O.Spieler / "zwirk");
  // A whole game copied into the player's folder plays when there is no other.
  U.Setze("XDG_DATA_DIRS", (O.Oben.Pfad() / "leer").string());
  EXPECT_EQ(platform::GameFolder::Locate(std::nullopt).Root(), O.Spieler / "zwirk");
  // Now neither variable leads to an existing folder, and Locate has to throw instead of returning
  // a folder without a game.
  U.Setze("XDG_DATA_HOME", (O.Oben.Pfad() / "leer").string());
  EXPECT_THROW(platform::GameFolder::Locate(std::nullopt), platform::FileError);
}

}  // namespace
