/*
 * Builds the list of playable levels from the text of levels.txt and from a directory listing, and
 * answers where a name stands in the campaign. LiesLevelliste must fill the campaign first,
 * because each file of the player is then looked up in it through Stelle and dropped if found.
 * Trouble with the campaign goes to the warning stream and leaves a shorter or empty list, while a
 * player's folder that cannot be listed ends the search without a message.
 */
#include "kampagne/Levelliste.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/Error.h"
#include "platform/Text.h"

namespace kampagne {

namespace fs = std::filesystem;

// The four-iterator std::equal also compares lengths, so a name never matches its own prefix. The
// casts are needed because std::tolower is undefined for negative char values.
bool GleicherName(std::string_view A, std::string_view B) {
  return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

namespace {

// More than four characters are required, so a bare ".txt" is refused and the substr start cannot
// wrap below zero. The campaign file itself does not count as a level.
bool IstLevelname(std::string_view Name) {
  return Name.size() > 4 && GleicherName(Name.substr(Name.size() - 4), ".txt") &&
         !GleicherName(Name, "levels.txt");
}

}  // namespace

std::optional<std::size_t> Levelliste::Stelle(const std::string& Datei) const {
  for (std::size_t i = 0; i < Kampagne.size(); ++i) {
    if (GleicherName(Kampagne[i], Datei)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> Levelliste::Naechster(const std::string& Datei) const {
  const auto I = Stelle(Datei);
  // With three levels, index 1 leads to Kampagne[2], while index 2 gives 2 + 1 >= 3 and so no
  // successor.
  if (!I || *I + 1 >= Kampagne.size()) return std::nullopt;
  return Kampagne[*I + 1];
}

std::vector<std::string> Levelliste::Alle() const {
  std::vector<std::string> Liste = Kampagne;
  Liste.insert(Liste.end(), Eigene.begin(), Eigene.end());
  return Liste;
}

std::vector<std::string> LiesKampagne(std::string_view Text, const std::string& Name,
                                      std::ostream& Warnungen,
                                      const std::function<bool(const std::string&)>& Gibt) {
  std::vector<std::string> Liste;
  std::vector<std::string> Zeilen;
  try {
    Zeilen = platform::SplitLines(Text, Name);
  } catch (const platform::Error& e) {
    Warnungen << Name << ": " << e.what() << "; the campaign is empty\n";
    return Liste;
  }
  // Blank and comment lines are counted too, so the number in a warning is the line's real place
  // in the file.
  int Nummer = 0;
  for (const std::string& Zeile : Zeilen) {
    ++Nummer;
    const std::string Level(platform::TrimBlanks(Zeile));
    if (Level.empty() || Level.front() == '#') continue;
    const auto Warne = [&](const std::string& Grund) {
      Warnungen << Name << ':' << Nummer << ": '" << Level << "' " << Grund << "; left out\n";
    };
    // The first check that fails gives the line's only warning. Gibt comes last, so it is asked
    // only about plain names not yet in the list.
    if (Level.find_first_of("/\\") != std::string::npos) {
      Warne("names a folder (expected a level file of the game folder, such as Map1.txt)");
    } else if (!IstLevelname(Level)) {
      Warne("is not a level file (expected a name ending in .txt, such as Map1.txt)");
    } else if (std::any_of(Liste.begin(), Liste.end(),
                           [&](const std::string& L) { return GleicherName(L, Level); })) {
      Warne("stands in the campaign already");
    } else if (Gibt && !Gibt(Level)) {
      Warne("is not in the game folder");
    } else {
      Liste.push_back(Level);
    }
  }
  return Liste;
}

Levelliste LiesLevelliste(const platform::GameFolder& Ordner,
                          const std::optional<fs::path>& Spielerordner, std::ostream& Warnungen) {
  Levelliste Liste;
  if (const auto Datei = Ordner.TryFind("levels.txt")) {
    std::ifstream Strom(*Datei, std::ios::binary);
    std::ostringstream Text;
    Text << Strom.rdbuf();
    // A failed open shows in Strom. An empty file sets the fail bit of Text instead, so it goes on
    // to LiesKampagne as empty text.
    if (!Strom) {
      Warnungen << "zwirk: cannot read " << Datei->string() << "; the campaign is empty\n";
    } else {
      Liste.Kampagne = LiesKampagne(Text.str(), "levels.txt", Warnungen, [&](const std::string& L) {
        return Ordner.TryFind(L).has_value();
      });
    }
  } else {
    Warnungen << "zwirk: the game folder " << Ordner.Root().string()
              << " has no levels.txt; the campaign is empty\n";
  }
  if (!Spielerordner) return Liste;
  std::error_code Fehler;
  for (fs::directory_iterator Es(*Spielerordner, Fehler), Ende; !Fehler && Es != Ende;
       Es.increment(Fehler)) {
    const std::string Name = Es->path().filename().string();
    std::error_code F;
    if (!IstLevelname(Name) || !Es->is_regular_file(F)) continue;
    if (Liste.Stelle(Name)) continue;
    Liste.Eigene.push_back(Name);
  }
  // Directory order is unspecified, so sorting makes the list repeatable. It goes by bytes:
  // "Z.txt" comes before "a.txt".
  std::sort(Liste.Eigene.begin(), Liste.Eigene.end());
  return Liste;
}

}  // namespace kampagne
