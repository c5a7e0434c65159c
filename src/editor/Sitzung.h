#pragma once
// One level being edited: the document and its history, the file it came from
// and goes to, the autosave after every change, the recovery from an autosave
// newer than the file, and the problems after every change (the level check,
// the warnings, and whether the recorded run beside the level still wins; and
// when there is no such run or it no longer wins, the search for one).
//
// The level check runs on the game's global state: a session checks only
// while no game is being played in the same process.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor/Bearbeitung.h"
#include "editor/Laufpruefung.h"
#include "editor/Loesungssuche.h"
#include "editor/Probleme.h"
#include "platform/GameFolder.h"

namespace editor {

struct Umgebung {
  platform::GameFolder Spielordner;
  std::optional<std::filesystem::path> Spielerordner;  // autosave/ and new levels go there
  std::filesystem::path Programm;  // the game's executable, for the recorded run's replay
  // The seconds the search for a winning run may take after a change; 0: no search.
  double Suchbudget = 0;
};

// Where the level `Datei` is: an absolute path as it is; else in the player's
// folder, then in the game folder, then from the working folder. A file found
// nowhere is new: beside the working folder when the name has folders, else
// in the player's folder (the game folder when there is none).
std::filesystem::path Levelpfad(const Umgebung& U, const std::string& Datei);

class Sitzung {
 public:
  // Opens the level (see Levelpfad); a file that does not exist yet starts as a
  // small playable level. Throws platform::Error when the file cannot be read or
  // holds no level, with the level check's words.
  Sitzung(Umgebung U, const std::string& Datei);

  // Opens another level in this session (see Levelpfad), as the constructor
  // does: a new file starts as a small playable level, a newer autosave is
  // offered. Throws platform::Error as the constructor does; the session then
  // stays as it was. Unsaved changes are not asked about here.
  void Oeffnen(const std::string& Datei);

  const std::string& Name() const { return Name_; }  // as the designer gave it
  const std::filesystem::path& Pfad() const { return Pfad_; }
  const Leveldokument& Dokument() const { return B_.Dokument(); }
  const Bearbeitung& Verlauf() const { return B_; }
  const Umgebung& Ort() const { return U_; }

  // Runs a command of Bearbeitung; after a change come the autosave, the
  // problems and the run check (after a sequence only at its end).
  template <typename F>
  Ergebnis Tue(F&& Befehl) {
    const std::uint64_t Vorher = B_.Version();
    Ergebnis E = Befehl(B_);
    if (B_.Version() != Vorher && !FolgeOffen_) Geaendert();
    return E;
  }
  void BeginneFolge(const std::string& Name);
  void BeendeFolge();
  std::optional<Ids> Rueckgaengig();
  std::optional<Ids> Wiederholen();

  // Not yet written to the file: changed since opening or saving, or new.
  bool Ungespeichert() const { return B_.Version() != Gespeichert_; }

  // Writes the level; none on success, else why not (the level check's first
  // error, or why the file could not be written). The document then stays unsaved.
  std::optional<std::string> Speichern();

  // An autosave newer than the file, offered at open; the document becomes it
  // (unsaved), or the offer is declined and the file stays as it was opened.
  bool Wiederherstellung() const { return Angebot_.has_value(); }
  // When the offered autosave was written.
  std::optional<std::filesystem::file_time_type> Angebotszeit() const { return Angebotszeit_; }
  std::optional<std::string> Wiederherstellen();
  void Ablehnen() { Angebot_.reset(); }
  std::optional<std::filesystem::path> Sicherungspfad() const;
  // Why the last autosave failed; empty when it worked.
  const std::string& Sicherungsfehler() const { return Sicherungsfehler_; }

  // The level check's errors and the warnings, as of the last change; and the
  // warning of a recorded run that no longer wins, once its replay has ended.
  std::vector<Problem> Probleme();
  // The recorded run beside the level (NAME.run), when there is one.
  std::optional<std::filesystem::path> Laufdatei() const;
  // The state of the run check, without waiting; or waiting for its end.
  Laufpruefung::Stand Lauf() { return Lauf_.Abfragen(); }
  Laufpruefung::Stand AufLaufWarten() { return Lauf_.Warten(); }
  const std::string& Laufgrund() const { return Lauf_.Grund(); }
  // Writes `Aufnahme` (an input script) as the level's recorded run NAME.run
  // and checks it against the level as it is now (the search waits for the
  // check and runs only when the run does not win); none on success, else why not.
  std::optional<std::string> LaufSpeichern(const std::string& Aufnahme);

  // The search for a winning run of the level as it is now: started after a
  // change (and at open) when the level has a goal, passes the level check,
  // and has no recorded run or one the check found not winning. Its state
  // without waiting; or waiting for the run check and then for its end.
  Loesungssuche::Stand Suche();
  Loesungssuche::Stand AufSucheWarten();
  const Loesungssuche& Sucher() const { return Suche_; }
  // Keeps the run the search found as the level's recorded run NAME.run, as
  // LaufSpeichern does; none on success, else why not.
  std::optional<std::string> GefundenenLaufBehalten();

 private:
  // What opening a level does after reading it: the autosave's offer, the check.
  void Beginnen();
  void Geaendert();
  void Pruefen();
  // Marks the level `Bytes` for a search (when it can be searched), the one
  // running before stopped; Suchen starts it once the run check has ended
  // without a win.
  void Vormerken(const std::string& Bytes);
  void Suchen();

  Umgebung U_;
  std::string Name_;
  std::filesystem::path Pfad_;
  Bearbeitung B_;
  std::uint64_t Gespeichert_ = 0;
  bool FolgeOffen_ = false;
  std::uint64_t FolgeAnfang_ = 0;
  std::optional<std::string> Angebot_;
  std::optional<std::filesystem::file_time_type> Angebotszeit_;
  std::string Sicherungsfehler_;
  std::vector<Problem> Probleme_;
  Laufpruefung Lauf_;
  Loesungssuche Suche_;
  std::string SuchBytes_;  // the level the next search is for; empty: none is due
};

}  // namespace editor
