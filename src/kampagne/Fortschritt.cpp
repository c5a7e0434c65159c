/*
 * Holds the progress twice: as the lines of the ini file, and as values parsed from them that
 * answer questions. Loading fills the lines and then the values; a win or a new furthest level
 * changes both together and marks the progress as changed; saving writes the lines, so text that
 * could not be used survives. Records are found by level file name, and one answers only for the
 * hash it was stored with.
 */
#include "kampagne/Fortschritt.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Text.h"

namespace kampagne {

namespace fs = std::filesystem;

std::string Levelhash(std::string_view Bytes) {
  std::uint64_t H = 14695981039346656037ull;
  for (const char C : Bytes) {
    // The cast matters where char is signed: a byte from 0x80 up would be sign-extended and flip
    // the upper 56 bits of the hash too. The product wraps modulo 2^64, as unsigned arithmetic
    // defines.
    H ^= static_cast<unsigned char>(C);
    H *= 1099511628211ull;
  }
  // Sixteen digits and the terminating zero. The format keeps leading zeros, so the text has the
  // exact length IstHash demands.
  char Text[17];
  std::snprintf(Text, sizeof Text, "%016llx", static_cast<unsigned long long>(H));
  return Text;
}

std::string Sekunden(int Ticks) {
  // Widened before the multiplication, so that a large count does not overflow int. 1512 ticks are
  // 30240 ms: 30 whole seconds, and 240 / 10 gives the decimals 24. A negative count would put a
  // sign into the decimals as well, so Abstand passes the magnitude and writes the sign itself.
  const long long Ms = static_cast<long long>(Ticks) * kTickMs;
  char Text[32];
  std::snprintf(Text, sizeof Text, "%lld.%02lld", Ms / 1000, Ms % 1000 / 10);
  return Text;
}

namespace {

constexpr std::string_view kKampagne = "campaign";

bool IstLevelabschnitt(std::string_view Abschnitt) {
  // The name must be longer than the ending, so a bare [.txt] is no level section; the case of the
  // ending counts.
  return Abschnitt.size() > 4 && Abschnitt.substr(Abschnitt.size() - 4) == ".txt";
}

std::optional<int> Zahl(std::string_view Text) {
  int Wert = 0;
  const auto [Ende, Fehler] = std::from_chars(Text.data(), Text.data() + Text.size(), Wert);
  // from_chars stops at the first character it cannot use, so "12x" yields 12 and is caught by the
  // end check; a number too large for int comes back as an error.
  if (Text.empty() || Fehler != std::errc{} || Ende != Text.data() + Text.size() || Wert < 0) {
    return std::nullopt;
  }
  return Wert;
}

bool IstHash(std::string_view Text) {
  if (Text.size() != 16) return false;
  for (const char C : Text) {
    if (!((C >= '0' && C <= '9') || (C >= 'a' && C <= 'f'))) return false;
  }
  return true;
}

// The file's text; none when it does not exist. Throws FileError when it
// exists but cannot be read.
std::optional<std::string> LiesWennDa(const fs::path& Pfad) {
  std::error_code Fehler;
  const fs::file_status Status = fs::status(Pfad, Fehler);
  // Only a definite "not found" means that there is no file. Any other trouble goes on to the open
  // below, where a failure becomes an error instead of an empty progress.
  if (Status.type() == fs::file_type::not_found) return std::nullopt;
  // On some systems a folder opens as a stream and fails only when read, so it is refused here
  // with a clear message.
  if (Status.type() == fs::file_type::directory) {
    throw platform::FileError(Pfad.string() + " is a folder, not a progress file");
  }
  std::ifstream Strom(Pfad, std::ios::binary);
  if (!Strom) throw platform::FileError("cannot read " + Pfad.string() + ": " + std::strerror(errno));
  std::ostringstream Text;
  Text << Strom.rdbuf();
  if (Strom.bad()) throw platform::FileError("cannot read " + Pfad.string());
  return Text.str();
}

}  // namespace

Fortschritt Fortschritt::Laden(const fs::path& Datei, std::ostream& Warnungen) {
  Fortschritt F;
  F.Pfad_ = Datei;
  try {
    if (auto Text = LiesWennDa(Datei)) {
      F.Datei_ = platform::IniFile::Parse(*Text);
      F.Lies(Warnungen);
    }
  } catch (const platform::FileError& e) {
    Warnungen << "zwirk: " << e.what() << "; the progress is not kept this time\n";
    F.Lesbar_ = false;
  }
  return F;
}

// Takes the lines in file order, so of two usable values for one key the later wins. Entries in an
// unknown section pass without a warning of their own, as the section's line has already had one.
// The hash is only stored here; Stand decides whether it fits the level.
void Fortschritt::Lies(std::ostream& Warnungen) {
  const std::string Name = Pfad_ ? Pfad_->filename().string() : "progress.ini";
  using Art = platform::IniFile::Line::Kind;
  for (const platform::IniFile::Line& Z : Datei_.Lines()) {
    std::optional<std::string> Problem;
    if (Z.kind == Art::Bad) {
      Problem = "'" + Z.text + "' is not a [section], a key = value line or a comment; kept as it is";
    } else if (Z.kind == Art::Section && Z.section != kKampagne && !IstLevelabschnitt(Z.section)) {
      Problem = "unknown section [" + Z.section +
                "] (expected [campaign] or a level file, such as [Map1.txt]); kept as it is";
    } else if (Z.kind == Art::Entry && Z.section == kKampagne) {
      if (Z.key == "furthest") {
        Weitester_ = Z.value.empty() ? std::nullopt : std::optional<std::string>(Z.value);
      } else {
        Problem = "unknown key '" + Z.key + "' in [campaign] (expected furthest); kept as it is";
      }
    } else if (Z.kind == Art::Entry && IstLevelabschnitt(Z.section)) {
      // The first key of a section creates the record, even if its value is unusable. Until a
      // valid hash line comes its hash is empty, which no 16-digit hash equals.
      Eintrag& E = Levels_[Z.section];
      const auto Zahlwert = [&](std::optional<int>& Ziel) {
        Ziel = Zahl(Z.value);
        if (!Ziel) Problem = Z.key + ": '" + Z.value + "' is not a whole number from 0; ignored";
      };
      if (Z.key == "hash") {
        if (IstHash(Z.value)) {
          E.Hash = Z.value;
        } else {
          Problem = "hash: '" + Z.value + "' is not 16 hex digits; the level starts fresh";
        }
      } else if (Z.key == "won") {
        if (Z.value == "true" || Z.value == "false") {
          E.Werte.Gewonnen = Z.value == "true";
        } else {
          Problem = "won: '" + Z.value + "' is not true or false; ignored";
        }
      } else if (Z.key == "best_ticks") {
        Zahlwert(E.Werte.BesteTicks);
      } else if (Z.key == "fewest_lives_lost") {
        Zahlwert(E.Werte.WenigsteVerloren);
      } else if (Z.key == "most_points") {
        Zahlwert(E.Werte.MeistePunkte);
      } else if (Z.key == "best_splits") {
        E.Werte.BesteMarken.clear();
        std::istringstream Woerter(Z.value);
        // Splits are matched to checkpoints by position, so one bad word discards the whole list:
        // "402 x 977" keeps nothing.
        for (std::string Wort; Woerter >> Wort;) {
          const auto Tick = Zahl(Wort);
          if (!Tick) {
            Problem = "best_splits: '" + Wort + "' is not a whole number from 0; ignored";
            E.Werte.BesteMarken.clear();
            break;
          }
          E.Werte.BesteMarken.push_back(*Tick);
        }
      } else if (Z.key != "best_seconds") {
        // best_seconds is accepted but not read, because Gewinn derives it from best_ticks.
        Problem = "unknown key '" + Z.key +
                  "' (expected hash, won, best_ticks, best_seconds, fewest_lives_lost, "
                  "most_points or best_splits); kept as it is";
      }
    } else if (Z.kind == Art::Entry && Z.section.empty()) {
      Problem = "'" + Z.text + "' stands before any [section]; kept as it is";
    }
    if (Problem) Warnungen << Name << ':' << Z.number << ": " << *Problem << '\n';
  }
}

std::optional<Levelstand> Fortschritt::Stand(const std::string& Level,
                                             const std::string& Hash) const {
  const auto Gefunden = Levels_.find(Level);
  if (Gefunden == Levels_.end() || Gefunden->second.Hash != Hash) return std::nullopt;
  return Gefunden->second.Werte;
}

// The three records are kept apart and may come from different wins; only the splits go with the
// time. A win in 1400 ticks with 3 lives lost, against 1512 ticks and 0 lost, sets the time to
// 1400 with its own splits and leaves the lives at 0. An equal time is not a new best.
bool Fortschritt::Gewinn(const std::string& Level, const std::string& Hash, const Sieg& S) {
  Eintrag& E = Levels_[Level];
  if (E.Hash != Hash) E = Eintrag{Hash, {}};  // an edited level starts fresh
  Levelstand& W = E.Werte;
  const bool Schneller = !W.BesteTicks || S.Ticks < *W.BesteTicks;
  W.Gewonnen = true;
  if (Schneller) {
    W.BesteTicks = S.Ticks;
    W.BesteMarken = S.Marken;
  }
  if (!W.WenigsteVerloren || S.Verloren < *W.WenigsteVerloren) W.WenigsteVerloren = S.Verloren;
  if (!W.MeistePunkte || S.Punkte > *W.MeistePunkte) W.MeistePunkte = S.Punkte;
  // All keys are written, improved or not: after a change of hash the lines still hold the values
  // of the level's earlier bytes.
  Datei_.Set(Level, "hash", Hash);
  Datei_.Set(Level, "won", "true");
  Datei_.Set(Level, "best_ticks", std::to_string(*W.BesteTicks));
  Datei_.Set(Level, "best_seconds", Sekunden(*W.BesteTicks));
  Datei_.Set(Level, "fewest_lives_lost", std::to_string(*W.WenigsteVerloren));
  Datei_.Set(Level, "most_points", std::to_string(*W.MeistePunkte));
  std::string Marken;
  for (const int M : W.BesteMarken) Marken += (Marken.empty() ? "" : " ") + std::to_string(M);
  Datei_.Set(Level, "best_splits", Marken);
  Geaendert_ = true;
  return Schneller;
}

void Fortschritt::SetzeWeitester(const std::string& Level) {
  if (Weitester_ == Level) return;
  Weitester_ = Level;
  Datei_.Set(kKampagne, "furthest", Level);
  Geaendert_ = true;
}

bool Fortschritt::Speichern(std::ostream& Warnungen) {
  // With nothing to write this succeeds even without a file, so a missing folder is reported only
  // when progress would be lost.
  if (!Geaendert_) return true;
  if (!Pfad_) {
    Warnungen << "zwirk: the progress is not saved: there is no player's folder (HOME is not set)\n";
    return false;
  }
  if (!Lesbar_) return false;  // said so when it was read
  try {
    platform::WriteFileAtomically(*Pfad_, Datei_.Text());
  } catch (const platform::Error& e) {
    Warnungen << "zwirk: the progress is not saved: " << e.what() << '\n';
    return false;
  }
  // After a failed write the mark stays set, so the next call tries again with everything entered
  // so far.
  Geaendert_ = false;
  return true;
}

}  // namespace kampagne
