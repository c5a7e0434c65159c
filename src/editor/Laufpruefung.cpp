/*
 * Replays a recorded run on a temporary copy of the level and watches the child's trace for the
 * goal marker. Starte() writes the copy and launches the child, Abfragen() and Warten() drive
 * Lies(), and success, failure and cancelling alike go through Beende(), which drops the child and
 * its folder before it sets the state.
 */
#include "editor/Laufpruefung.h"

#include <stdlib.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/InputScript.h"

namespace editor {

namespace fs = std::filesystem;

namespace {

// The trace holds this in the first state after the figure reached the goal.
constexpr std::string_view kGewonnen = "\"Gewonnen\":true";

// How long the replay runs after the run's last input: the figure may still
// be on its way to the goal.
constexpr std::int64_t kNachlauf = 5000;

}  // namespace

Laufpruefung::Laufpruefung(fs::path Programm, fs::path Spielordner)
    : Programm_(std::move(Programm)), Spielordner_(std::move(Spielordner)) {}

Laufpruefung::~Laufpruefung() { Abbrechen(); }

void Laufpruefung::Starte(const std::string& Bytes, const std::string& Name,
                          const fs::path& Lauf) {
  Abbrechen();
  Grund_.clear();
  std::int64_t Bis = kNachlauf;
  try {
    const platform::InputScript Skript = platform::LoadInputScript(Lauf);
    // A run whose last event is at 12000 is replayed until 17000, one without events until 5000.
    if (!Skript.events.empty()) Bis += Skript.events.back().time;
    std::string Vorlage = (fs::temp_directory_path() / "zwirk-lauf-XXXXXX").string();
    if (mkdtemp(Vorlage.data()) == nullptr) {
      throw platform::FileError("cannot make a temporary folder for the replay");
    }
    // Set before the file is written, so Beende() removes the folder also when the writing throws.
    Ordner_ = Vorlage;
    platform::WriteFileAtomically(Ordner_ / fs::path(Name).filename(), Bytes);
  } catch (const platform::Error& e) {
    Grund_ = e.what();
    Beende(Stand::Fehler);
    return;
  }

  try {
    Kind_ = std::make_unique<Kindprozess>(
        std::vector<std::string>{Programm_.string(), "--headless", "--dir",
                                 Spielordner_.string(), "--level",
                                 (Ordner_ / fs::path(Name).filename()).string(), "--input",
                                 Lauf.string(), "--until", std::to_string(Bis), "--trace", "-"},
        Kindprozess::Ausgabe::Standard);
  } catch (const platform::Error&) {
    Grund_ = "cannot start the replay";
    Beende(Stand::Fehler);
    return;
  }
  Stand_ = Stand::Laeuft;
}

void Laufpruefung::Abbrechen() { Beende(Stand::Ohne); }

Laufpruefung::Stand Laufpruefung::Abfragen() {
  if (Stand_ == Stand::Laeuft) Lies(false);
  return Stand_;
}

Laufpruefung::Stand Laufpruefung::Warten() {
  if (Stand_ == Stand::Laeuft) Lies(true);
  return Stand_;
}

void Laufpruefung::Lies(bool Warten) {
  while (true) {
    const std::size_t Vorher = Rest_.size();
    const bool Mehr = Kind_->Lies(Rest_, Warten);
    const bool Neu = Rest_.size() > Vorher;
    if (Rest_.find(kGewonnen) != std::string::npos) return Beende(Stand::Gewinnt);
    // The marker may be split between two reads, so the last 14 characters stay, one fewer than
    // its 15: after "Gewonnen":t the next piece may begin with rue. A shorter rest is kept whole.
    Rest_.erase(0, Rest_.size() - std::min(Rest_.size(), kGewonnen.size() - 1));
    if (Mehr && !Neu) return;  // nothing more for now
    if (Mehr) continue;
    // The replay has ended without reaching the goal.
    const std::optional<int> Status = Kind_->Ende();
    // After a signal Status is empty, which does not equal 0, so that case goes on to the failure
    // below.
    if (Status == 0) return Beende(Stand::GewinntNicht);
    Grund_ = "the replay failed (" +
             (Status ? "exit status " + std::to_string(*Status) : std::string("killed by a signal")) +
             ")";
    return Beende(Stand::Fehler);
  }
}

void Laufpruefung::Beende(Stand S) {
  // The child is killed and reaped first, so it cannot write into the folder while that is
  // removed. Grund_ is left alone, since the callers set it before they come here.
  Kind_.reset();
  Rest_.clear();
  if (!Ordner_.empty()) {
    std::error_code Fehler;
    // With the error code a folder that cannot be removed is passed over instead of throwing,
    // which matters because the destructor comes through here too.
    fs::remove_all(Ordner_, Fehler);
    Ordner_.clear();
  }
  Stand_ = S;
}

}  // namespace editor
