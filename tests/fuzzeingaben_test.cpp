// Every input the fuzzers were seeded with and every input that once broke a
// reader, run again through its fuzz target: each must pass, here with g++ and
// in the sanitizer build too.

#include <fnmatch.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Target.h"

namespace {

namespace fs = std::filesystem;

struct Ziel {
  std::string Name;
  std::vector<std::string> Muster;  // file patterns: the kept inputs, then the seeds
};

// The build's list of targets: name, fuzzer, largest input, dictionary, the
// folder of kept inputs, seed patterns; tab between fields.
std::vector<Ziel> Ziele() {
  std::vector<Ziel> Liste;
  std::ifstream Datei(ZWIRK_FUZZ_TARGETS);
  std::string Zeile;
  while (std::getline(Datei, Zeile)) {
    std::vector<std::string> Felder;
    std::istringstream Teile(Zeile);
    for (std::string Feld; std::getline(Teile, Feld, '\t');) Felder.push_back(Feld);
    if (Felder.size() < 5) continue;
    Ziel Z{Felder[0], {Felder[4] + "/*"}};
    Z.Muster.insert(Z.Muster.end(), Felder.begin() + 5, Felder.end());
    Liste.push_back(Z);
  }
  return Liste;
}

// The files a pattern "FOLDER/NAME-PATTERN" names, sorted.
std::vector<fs::path> Dateien(const std::string& Muster) {
  const fs::path Pfad(Muster);
  std::vector<fs::path> Liste;
  std::error_code Fehler;
  for (const auto& Eintrag : fs::directory_iterator(Pfad.parent_path(), Fehler)) {
    if (Eintrag.is_regular_file() &&
        fnmatch(Pfad.filename().c_str(), Eintrag.path().filename().c_str(), 0) == 0) {
      Liste.push_back(Eintrag.path());
    }
  }
  std::sort(Liste.begin(), Liste.end());
  return Liste;
}

std::vector<std::uint8_t> Lies(const fs::path& Datei) {
  std::ifstream In(Datei, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

TEST(FuzzTargets, TheBuildListsEveryRegisteredTarget) {
  std::vector<std::string> Gelistet, Registriert;
  for (const Ziel& Z : Ziele()) Gelistet.push_back(Z.Name);
  for (const fuzz::Target& T : fuzz::Targets()) Registriert.emplace_back(T.name);
  std::sort(Gelistet.begin(), Gelistet.end());
  std::sort(Registriert.begin(), Registriert.end());
  EXPECT_FALSE(Gelistet.empty());
  EXPECT_EQ(Gelistet, Registriert);
}

class FuzzInputs : public testing::TestWithParam<Ziel> {};

TEST_P(FuzzInputs, EverySeedAndKeptInputPassesItsTarget) {
  const fuzz::Target* Eintrag = fuzz::Find(GetParam().Name);
  ASSERT_NE(Eintrag, nullptr);
  int Gelaufen = 0;
  for (const std::string& Muster : GetParam().Muster) {
    for (const fs::path& Datei : Dateien(Muster)) {
      const std::vector<std::uint8_t> Bytes = Lies(Datei);
      try {
        Eintrag->run(Bytes);
      } catch (const std::exception& e) {
        ADD_FAILURE() << Datei.string() << ": " << e.what();
      }
      ++Gelaufen;
    }
  }
  EXPECT_GT(Gelaufen, 0) << "no seeds found for " << GetParam().Name;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs, testing::ValuesIn(Ziele()),
                         [](const testing::TestParamInfo<Ziel>& Info) { return Info.param.Name; });

}  // namespace
