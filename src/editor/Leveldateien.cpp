#include "editor/Leveldateien.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>

namespace editor {

namespace fs = std::filesystem;

namespace {

// The first line of a level file: its number of objects; none when the file
// is no level (the campaign's list, a note).
std::optional<long> Objektzahl(const fs::path& Datei) {
  std::ifstream Ein(Datei, std::ios::binary);
  std::string Zeile;
  if (!std::getline(Ein, Zeile)) return std::nullopt;
  if (Zeile.starts_with("\xEF\xBB\xBF")) Zeile.erase(0, 3);
  while (!Zeile.empty() && (Zeile.back() == '\r' || Zeile.back() == ' ')) Zeile.pop_back();
  long Zahl = 0;
  const auto [Ende, Fehler] = std::from_chars(Zeile.data(), Zeile.data() + Zeile.size(), Zahl);
  if (Fehler != std::errc() || Ende != Zeile.data() + Zeile.size() || Zeile.empty()) {
    return std::nullopt;
  }
  return Zahl;
}

}  // namespace

std::vector<Auswahlliste::Eintrag> Leveldateien(const fs::path& Ordner, const fs::path& Offen) {
  std::vector<Auswahlliste::Eintrag> Zeilen;
  std::error_code Fehler;
  for (fs::directory_iterator Es(Ordner, Fehler), Ende; !Fehler && Es != Ende;
       Es.increment(Fehler)) {
    const fs::path& Pfad = Es->path();
    if (Pfad.extension() != ".txt" || !Es->is_regular_file(Fehler)) continue;
    const auto Zahl = Objektzahl(Pfad);
    if (!Zahl) continue;
    const std::string Name = Pfad.filename().string();
    const bool IstOffen = fs::equivalent(Pfad, Offen, Fehler);
    Zeilen.push_back({{Name, std::to_string(*Zahl) + (*Zahl == 1 ? " object" : " objects"),
                       IstOffen ? "open now" : ""},
                      Name,
                      Name});
  }
  std::sort(Zeilen.begin(), Zeilen.end(),
            [](const auto& A, const auto& B) { return A.Name < B.Name; });
  return Zeilen;
}

std::string Levelname(const Sitzung& S, const std::string& Gegeben) {
  fs::path Name(Gegeben);
  if (Name.has_parent_path() || Name.is_absolute()) return Gegeben;
  if (!Name.has_extension()) Name += ".txt";
  const fs::path Ziel = S.Pfad().parent_path() / Name;
  // The open level's name with the other file name: found the same way.
  const std::string Kurz = fs::path(S.Name()).replace_filename(Name).string();
  // A new level beside one of the game folder goes where the command line puts
  // a new level: to the player's folder.
  std::error_code Fehler;
  const fs::path Spiel = S.Ort().Spielordner.Root().lexically_normal();
  const fs::path Ort = Ziel.parent_path().lexically_normal();
  const bool ImSpiel = std::mismatch(Spiel.begin(), Spiel.end(), Ort.begin(), Ort.end()).first ==
                       Spiel.end();
  if (ImSpiel && S.Ort().Spielerordner && !fs::exists(Ziel, Fehler)) return Name.string();
  if (Levelpfad(S.Ort(), Kurz).lexically_normal() == Ziel.lexically_normal()) return Kurz;
  return Ziel.string();
}

}  // namespace editor
