/*
 * Sets up an editor session on a scratch level and drives its window with scripted events.
 */
#include "support/Editorfenster.h"

#include "platform/EditorInput.h"
#include "platform/GameFolder.h"

Editorfenster::Editorfenster(const std::string& Level,
                             const std::vector<std::pair<std::string, std::string>>& Weitere) {
  // The files have to be on disk before the session opens Test.txt; written last, the level
  // replaces an entry of that name in `Weitere`.
  for (const auto& [Name, Inhalt] : Weitere) Ordner.Datei(Name, Inhalt);
  Ordner.Datei("Test.txt", Level);
  const platform::GameFolder Spiel(ZWIRK_GAME_DIR);
  S.emplace(editor::Umgebung{Spiel, Spieler, ZWIRK_EXE}, Datei.string());
  P.emplace(Spiel, "himmel");
  F.emplace(*S, *P);
  F->Meldung = [this](const std::string& Text) { Meldungen.push_back(Text); };
}

void Editorfenster::Tue(const std::string& Zeilen) {
  for (const auto& E : platform::ParseEditorScript(Zeilen, "test")) F->Ereignis(E);
}

std::vector<int> Editorfenster::Gewaehlt() const {
  std::vector<int> Zeilen;
  for (const auto Id : F->Bearbeiter().Auswahl()) {
    // The selection holds ids, so the document's index is looked up first.
    Zeilen.push_back(editor::Leveldokument::Zeile(*S->Dokument().Index(Id)));
  }
  return Zeilen;
}
