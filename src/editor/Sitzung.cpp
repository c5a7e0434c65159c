/*
 * Keeps one edited level in step with its file, its autosave and its recorded run. A change
 * reaches Geaendert, which writes the autosave and calls Pruefen; that rebuilds the problem list,
 * starts the replay of a run file if there is one, and marks the level for the search. The search
 * itself starts only when Suchen finds that the replay is over and did not win, so callers have to
 * keep asking. Whether the level is unsaved follows from comparing the history's version with
 * Gespeichert_.
 */
#include "editor/Sitzung.h"

#include <algorithm>
#include <system_error>

#include "editor/Ablage.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "shell/Pruefen.h"

namespace editor {

namespace fs = std::filesystem;

namespace {

// The document of the level file, or a new level where there is no file yet.
Leveldokument Lade(const fs::path& Pfad, const Umgebung& U, const std::string& Name) {
  const std::optional<std::string> Bytes = LiesLeveldatei(Pfad);
  if (!Bytes) return Leveldokument::Neu();
  try {
    return Leveldokument::Lesen(*Bytes);
  } catch (const Dokumentfehler& e) {
    // The designer reads the level check's words.
    const Pruefbericht Bericht = PruefeLevel(U.Spielordner, Name, &*Bytes);
    // The parser can refuse bytes that the level check accepts; there is then no check error to
    // quote, and the parser's own words are used.
    throw platform::Error(Bericht.Gut() ? Name + ": " + e.what()
                                        : Pruefzeile(Name, Bericht.Fehler.front()));
  }
}

}  // namespace

fs::path Levelpfad(const Umgebung& U, const std::string& Datei) {
  const fs::path Gegeben(Datei);
  if (Gegeben.is_absolute()) return Gegeben;
  if (U.Spielerordner) {
    if (auto Gefunden = platform::GameFolder(*U.Spielerordner).TryFind(Datei)) return *Gefunden;
  }
  if (auto Gefunden = U.Spielordner.TryFind(Datei)) return *Gefunden;
  std::error_code Fehler;
  // A name with folders is taken from the working folder even when the file does not exist yet:
  // "neu/a.txt" becomes an absolute path there, while an unknown "a.txt" falls through to the
  // player's folder.
  if (fs::is_regular_file(Gegeben, Fehler) || Gegeben.has_parent_path()) {
    return fs::absolute(Gegeben, Fehler);
  }
  return (U.Spielerordner ? *U.Spielerordner : U.Spielordner.Root()) / Gegeben;
}

// The members are built in the order the class declares them, and later ones read earlier ones:
// Pfad_ needs U_, and B_ needs U_, Name_ and Pfad_. The parameter U is moved from by then, so only
// U_ may be used.
Sitzung::Sitzung(Umgebung U, const std::string& Datei)
    : U_(std::move(U)),
      Name_(Datei),
      Pfad_(Levelpfad(U_, Datei)),
      B_(Lade(Pfad_, U_, Name_), ImSpielordner(U_.Spielordner)),
      Lauf_(U_.Programm, U_.Spielordner.Root()),
      Suche_(U_.Programm, U_.Spielordner.Root()) {
  Beginnen();
}

void Sitzung::Oeffnen(const std::string& Datei) {
  fs::path Pfad = Levelpfad(U_, Datei);
  // Read first: a file that holds no level leaves the session as it was.
  Bearbeitung Neu(Lade(Pfad, U_, Datei), ImSpielordner(U_.Spielordner));
  // The replay and the search belong to the old level, so both end before the members change.
  Lauf_.Abbrechen();
  Suche_.Abbrechen();
  SuchBytes_.clear();
  Name_ = Datei;
  Pfad_ = std::move(Pfad);
  B_ = std::move(Neu);
  // Has to come before Beginnen, which overrides it when the file does not exist.
  Gespeichert_ = B_.Version();
  FolgeOffen_ = false;
  Angebot_.reset();
  Angebotszeit_.reset();
  Sicherungsfehler_.clear();
  Beginnen();
}

void Sitzung::Beginnen() {
  std::error_code Fehler;
  // A new level is unsaved until its first save.
  if (!fs::exists(Pfad_, Fehler)) Gespeichert_ = ~std::uint64_t{0};
  if (const auto Sicherung = Sicherungspfad()) {
    Angebot_ = Wiederherstellbar(Pfad_, *Sicherung);
    const auto Zeit = fs::last_write_time(*Sicherung, Fehler);
    if (Angebot_ && !Fehler) Angebotszeit_ = Zeit;
  }
  // Calls Pruefen and not Geaendert: opening must not write an autosave, which would replace the
  // one just offered and drop the offer.
  Pruefen();
}

std::optional<fs::path> Sitzung::Sicherungspfad() const {
  if (!U_.Spielerordner) return std::nullopt;
  return Autosicherung(*U_.Spielerordner, Pfad_);
}

std::optional<fs::path> Sitzung::Laufdatei() const {
  fs::path Lauf = Pfad_;
  Lauf.replace_extension(".run");
  std::error_code Fehler;
  if (!fs::is_regular_file(Lauf, Fehler)) return std::nullopt;
  return Lauf;
}

void Sitzung::BeginneFolge(const std::string& Name) {
  B_.BeginneFolge(Name);
  FolgeOffen_ = true;
  // Taken after B_ has begun the sequence, so that only what follows counts as a change. While
  // FolgeOffen_ is set, Tue leaves out Geaendert.
  FolgeAnfang_ = B_.Version();
}

// Gives a whole sequence one autosave and one check: five commands that each change the version
// lead to a single Geaendert here. Undo, redo and saving call this too when no sequence is open;
// FolgeOffen_ then keeps it from reporting a change.
void Sitzung::BeendeFolge() {
  B_.BeendeFolge();
  if (FolgeOffen_ && B_.Version() != FolgeAnfang_) Geaendert();
  FolgeOffen_ = false;
}

std::optional<Ids> Sitzung::Rueckgaengig() {
  BeendeFolge();
  auto Ids = B_.Rueckgaengig();
  if (Ids) Geaendert();
  return Ids;
}

std::optional<Ids> Sitzung::Wiederholen() {
  BeendeFolge();
  auto Ids = B_.Wiederholen();
  if (Ids) Geaendert();
  return Ids;
}

// A failed autosave does not stop the editing: its reason is kept for Sicherungsfehler and the
// check still runs. Without a player's folder nothing is written and the reason stays empty.
void Sitzung::Geaendert() {
  // Once the designer changed something, an older autosave is no longer offered.
  Angebot_.reset();
  Sicherungsfehler_.clear();
  if (const auto Sicherung = Sicherungspfad()) {
    try {
      platform::WriteFileAtomically(*Sicherung, Dokument().Bytes());
    } catch (const platform::Error& e) {
      Sicherungsfehler_ = e.what();
    }
  }
  Pruefen();
}

void Sitzung::Pruefen() {
  // The check, the replay and the search all get these same bytes, so their results are about one
  // state of the document.
  const std::string Bytes = Dokument().Bytes();
  Probleme_ = Fehler(PruefeLevel(U_.Spielordner, Name_, &Bytes), Dokument());
  for (Problem& W : Warnungen(Dokument())) Probleme_.push_back(std::move(W));
  if (const auto Lauf = Laufdatei()) Lauf_.Starte(Bytes, Pfad_.filename().string(), *Lauf);
  // Has to come last: Vormerken reads the finished Probleme_, and its call of Suchen must see the
  // replay just started, not the result of an earlier one.
  Vormerken(Bytes);
}

void Sitzung::Vormerken(const std::string& Bytes) {
  Suche_.Abbrechen();
  SuchBytes_.clear();
  // A level that cannot load or has no goal is not searched.
  const bool Ladbar = std::none_of(Probleme_.begin(), Probleme_.end(), [](const Problem& P) {
    return P.Schwere == Problem::Art::Fehler;
  });
  const auto& Objekte = Dokument().Objekte();
  const bool Ziel = std::any_of(Objekte.begin(), Objekte.end(),
                                [](const Objekt& O) { return O.Typ() == 15; });
  // Empty bytes mean that no search is due, which is also how a budget of 0 turns the search off.
  if (U_.Suchbudget > 0 && Ladbar && Ziel) SuchBytes_ = Bytes;
  Suchen();
}

void Sitzung::Suchen() {
  if (SuchBytes_.empty()) return;
  const Laufpruefung::Stand L = Lauf_.Abfragen();
  // The bytes stay marked, so a later call tries again once the replay has ended.
  if (L == Laufpruefung::Stand::Laeuft) return;
  if (L != Laufpruefung::Stand::Gewinnt) {
    Suche_.Starte(SuchBytes_, Pfad_.filename().string(), U_.Suchbudget);
  }
  // Cleared after a win as well as after a start, so one marking starts at most one search.
  SuchBytes_.clear();
}

Loesungssuche::Stand Sitzung::Suche() {
  Suchen();
  return Suche_.Abfragen();
}

Loesungssuche::Stand Sitzung::AufSucheWarten() {
  // Without this wait Suchen could return while the replay still runs, and the wait below would
  // not cover the search that is due.
  Lauf_.Warten();
  Suchen();
  return Suche_.Warten();
}

std::optional<std::string> Sitzung::GefundenenLaufBehalten() {
  switch (Suche()) {
    case Loesungssuche::Stand::Gefunden: break;
    case Loesungssuche::Stand::Laeuft: return "the search for a winning run is still running";
    default: return "the search has found no winning run to keep";
  }
  // The run names the level by its file name, as a recorded run does.
  std::string Lauf = Suche_.Lauf();
  // Drops an existing level line together with its line break, so that the new one does not stand
  // beside it; a text without a line break is dropped whole.
  if (Lauf.starts_with("# level ")) {
    const std::size_t Ende = Lauf.find('\n');
    Lauf.erase(0, Ende == std::string::npos ? Ende : Ende + 1);
  }
  return LaufSpeichern("# level " + Pfad_.filename().string() + "\n" + Lauf);
}

std::optional<std::string> Sitzung::LaufSpeichern(const std::string& Aufnahme) {
  fs::path Lauf = Pfad_;
  Lauf.replace_extension(".run");
  try {
    Speichere(Lauf, Aufnahme);
  } catch (const platform::Error& e) {
    return std::string("the run is not recorded: ") + e.what();
  }
  const std::string Bytes = Dokument().Bytes();
  // The replay uses the document as it is now, which may differ from the saved level file.
  Lauf_.Starte(Bytes, Pfad_.filename().string(), Lauf);
  // Searched again only when the new run does not win.
  Vormerken(Bytes);
  return std::nullopt;
}

std::vector<Problem> Sitzung::Probleme() {
  // Works on a copy, so the replay's warning can come and go between calls without piling up in
  // Probleme_.
  std::vector<Problem> Liste = Probleme_;
  const auto Lauf = Laufdatei();
  const std::string Name = Lauf ? Lauf->filename().string() : "";
  switch (Lauf_.Abfragen()) {
    case Laufpruefung::Stand::GewinntNicht:
      Liste.push_back({Problem::Art::Warnung, 0, 0,
                       "the recorded run " + Name + " does not reach the goal"});
      break;
    case Laufpruefung::Stand::Fehler:
      Liste.push_back({Problem::Art::Warnung, 0, 0,
                       "the recorded run " + Name + " cannot be replayed: " + Lauf_.Grund()});
      break;
    default: break;
  }
  return Liste;
}

std::optional<std::string> Sitzung::Speichern() {
  // Closing the sequence first gives its changes their autosave, which is still there if the save
  // below fails.
  BeendeFolge();
  const std::string Bytes = Dokument().Bytes();
  const Pruefbericht Bericht = PruefeLevel(U_.Spielordner, Name_, &Bytes);
  if (!Bericht.Gut()) return "not saved: " + Pruefzeile(Name_, Bericht.Fehler.front());
  try {
    Speichere(Pfad_, Bytes);
  } catch (const platform::Error& e) {
    return std::string("not saved: ") + e.what();
  }
  // Reached only after the file is written. The autosave goes last, since until then it may be the
  // only copy of the changes.
  Gespeichert_ = B_.Version();
  if (const auto Sicherung = Sicherungspfad()) {
    std::error_code Fehler;
    fs::remove(*Sicherung, Fehler);
  }
  return std::nullopt;
}

std::optional<std::string> Sitzung::Wiederherstellen() {
  if (!Angebot_) return std::nullopt;
  try {
    // The text is parsed before B_ is assigned, so an unreadable autosave leaves the document as
    // it was.
    B_ = Bearbeitung(Leveldokument::Lesen(*Angebot_), ImSpielordner(U_.Spielordner));
  } catch (const Dokumentfehler& e) {
    Angebot_.reset();
    return std::string("the autosave holds no level: ") + e.what();
  }
  Angebot_.reset();
  Gespeichert_ = ~std::uint64_t{0};
  Geaendert();
  return std::nullopt;
}

}  // namespace editor
