/*
 * Runs the search as a child process on a temporary copy of the level and turns its error output
 * into a state, a furthest point and a time. Lies() collects raw text, Zeilen() cuts it into lines
 * and picks the facts out, and at the end the exit status together with those facts decides the
 * outcome. Starte() clears the results of the search before; Beende() keeps them, so they can be
 * read after the child and its folder are gone.
 */
#include "editor/Loesungssuche.h"

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Error.h"

namespace editor {

namespace fs = std::filesystem;

namespace {

// What the search's lines say: its status line "... furthest X, Y  goal ...",
// at the end "no win found in N s; furthest point X, Y" or "a winning run: ...,
// found in S s".
constexpr std::string_view kWeitester = "furthest ";
// The closing line has this word between "furthest" and the numbers and the status line has not,
// so Zeilen() skips it where it stands.
constexpr std::string_view kPunkt = "point ";
constexpr std::string_view kKeinSieg = "no win found in ";
constexpr std::string_view kGefundenIn = "found in ";
constexpr std::string_view kZwirk = "zwirk: ";

}  // namespace

Loesungssuche::Loesungssuche(fs::path Programm, fs::path Spielordner)
    : Programm_(std::move(Programm)), Spielordner_(std::move(Spielordner)) {}

Loesungssuche::~Loesungssuche() { Abbrechen(); }

void Loesungssuche::Starte(const std::string& Bytes, const std::string& Name, double Budget) {
  Abbrechen();
  Grund_.clear();
  Lauf_.clear();
  Weitester_.reset();
  Sekunden_ = 0;
  // Rounded for the message in Befund(); the child gets the unrounded value, so a budget of 2.5 is
  // passed as 2.5 and reported as 3.
  Budget_ = std::lround(Budget);
  const fs::path Datei = fs::path(Name).filename();
  try {
    std::string Vorlage = (fs::temp_directory_path() / "zwirk-suche-XXXXXX").string();
    if (mkdtemp(Vorlage.data()) == nullptr) {
      throw platform::FileError("cannot make a temporary folder for the search");
    }
    Ordner_ = Vorlage;
    platform::WriteFileAtomically(Ordner_ / Datei, Bytes);
    // The run lies beside the copy, NAME.run for NAME.txt, and goes with the folder: Lies() has to
    // read it before it calls Beende().
    Ausgabe_ = Ordner_ / fs::path(Datei).replace_extension(".run");
    char Sekunden[32];
    std::snprintf(Sekunden, sizeof Sekunden, "%g", Budget);
    Kind_ = std::make_unique<Kindprozess>(
        std::vector<std::string>{Programm_.string(), "--solve", (Ordner_ / Datei).string(),
                                 "--dir", Spielordner_.string(), "--budget", Sekunden, "--out",
                                 Ausgabe_.string()},
        Kindprozess::Ausgabe::Fehler);
  } catch (const platform::Error& e) {
    Grund_ = e.what();
    Beende(Stand::Fehler);
    return;
  }
  Stand_ = Stand::Laeuft;
}

std::string Loesungssuche::Befund() const {
  switch (Stand_) {
    case Stand::Ohne: return "";
    case Stand::Laeuft: return "searching for a winning run ...";
    case Stand::Gefunden: {
      // Two digits: "4.2 s", "0.031 s"; "12 s".
      char Zeit[32];
      // Below ten, two significant digits: 4.23 gives "4.2" and 0.0312 gives "0.031". From ten on,
      // whole seconds: 12.4 gives "12".
      std::snprintf(Zeit, sizeof Zeit, Sekunden_ < 10 ? "%.2g" : "%.0f", Sekunden_);
      return "winnable: a run found in " + std::string(Zeit) + " s";
    }
    case Stand::NichtGefunden: {
      std::string Text = "no win found in " + std::to_string(Budget_) + " s";
      if (Weitester_) {
        Text += "; furthest point " + std::to_string(Weitester_->first) + ", " +
                std::to_string(Weitester_->second);
      }
      return Text;
    }
    case Stand::Fehler: return "the search cannot run: " + Grund_;
  }
  return "";
}

void Loesungssuche::Abbrechen() { Beende(Stand::Ohne); }

Loesungssuche::Stand Loesungssuche::Abfragen() {
  if (Stand_ == Stand::Laeuft) Lies(false);
  return Stand_;
}

Loesungssuche::Stand Loesungssuche::Warten() {
  if (Stand_ == Stand::Laeuft) Lies(true);
  return Stand_;
}

// Either line ending closes a line, and what follows the last one stays for the next call: from
// "a\rb\nc" the lines a and b are taken and c is left in Text_.
void Loesungssuche::Zeilen() {
  std::size_t Anfang = 0;
  for (std::size_t Ende; (Ende = Text_.find_first_of("\r\n", Anfang)) != std::string::npos;
       Anfang = Ende + 1) {
    const std::string_view Zeile = std::string_view(Text_).substr(Anfang, Ende - Anfang);
    if (Zeile.empty()) continue;
    // A copy is needed, because the view points into Text_, which is cut below. Empty lines, as
    // between '\r' and '\n', were skipped above and so do not wipe out the last message.
    Letzte_ = Zeile;
    if (Zeile.starts_with(kKeinSieg)) KeinSieg_ = true;
    if (const auto W = Zeile.find(kWeitester); W != std::string_view::npos) {
      std::string_view Rest = Zeile.substr(W + kWeitester.size());
      if (Rest.starts_with(kPunkt)) Rest.remove_prefix(kPunkt.size());
      int X = 0, Y = 0;
      // The point is replaced only when both numbers were read; otherwise the one known before
      // stays.
      if (std::sscanf(std::string(Rest).c_str(), "%d, %d", &X, &Y) == 2) Weitester_.emplace(X, Y);
    }
    if (const auto F = Zeile.find(kGefundenIn); F != std::string_view::npos) {
      Sekunden_ = std::strtod(std::string(Zeile.substr(F + kGefundenIn.size())).c_str(), nullptr);
    }
  }
  Text_.erase(0, Anfang);
}

void Loesungssuche::Lies(bool Warten) {
  while (true) {
    const std::size_t Vorher = Text_.size();
    const bool Mehr = Kind_->Lies(Text_, Warten);
    // Compared before Zeilen() runs, since that shortens Text_ and would hide that something came.
    const bool Neu = Text_.size() > Vorher;
    Zeilen();
    if (Mehr && !Neu) return;  // nothing more for now
    if (Mehr) continue;
    // The search has ended.
    Text_ += '\n';
    // The newline just added completes a last line that the child wrote without an ending;
    // otherwise it would stay in Text_ and be lost as the reason for a failure.
    Zeilen();
    const std::optional<int> Status = Kind_->Ende();
    if (Status == 0) {
      std::ifstream Datei(Ausgabe_, std::ios::binary);
      std::ostringstream Inhalt;
      Inhalt << Datei.rdbuf();
      Lauf_ = Inhalt.str();
      // A file that could not be opened and an empty one both count as a failure, even though the
      // child ended with status 0.
      if (Datei && !Lauf_.empty()) return Beende(Stand::Gefunden);
      Grund_ = "the search's run cannot be read";
      return Beende(Stand::Fehler);
    }
    // Status 1 alone is not enough: without the line "no win found" the same status is reported as
    // a failure.
    if (Status == 1 && KeinSieg_) return Beende(Stand::NichtGefunden);
    if (Letzte_.starts_with(kZwirk)) Letzte_.erase(0, kZwirk.size());
    // The child's own last line is the best reason; the exit status or the signal is named only
    // when it wrote no line.
    Grund_ = !Letzte_.empty() ? Letzte_
             : Status         ? "the search failed (exit status " + std::to_string(*Status) + ")"
                              : std::string("the search was killed by a signal");
    return Beende(Stand::Fehler);
  }
}

void Loesungssuche::Beende(Stand S) {
  // The child has to be gone before its folder is removed. Letzte_ is cleared here too, which is
  // why Lies() copies it into Grund_ first.
  Kind_.reset();
  Text_.clear();
  Letzte_.clear();
  KeinSieg_ = false;
  if (!Ordner_.empty()) {
    std::error_code Fehler;
    fs::remove_all(Ordner_, Fehler);
    Ordner_.clear();
  }
  Stand_ = S;
}

}  // namespace editor
