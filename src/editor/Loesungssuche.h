#pragma once
// The search for a winning run of the level as it is now, in the background:
// `zwirk --solve` in a child process on a temporary copy of the level, with a
// budget in seconds. Its status line tells where the figure came closest to
// the goal so far; at its end it has found a run (which the game has played
// to the goal) or not. A new search kills the one before, as the recorded
// run's check does.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "editor/Kindprozess.h"

namespace editor {

class Loesungssuche {
 public:
  enum class Stand {
    Ohne,           // no search has been started
    Laeuft,
    Gefunden,       // a winning run, proven in the game
    NichtGefunden,  // the budget ran out
    Fehler,         // the search could not run
  };

  // `Programm`: the game's executable; `Spielordner`: its game folder.
  Loesungssuche(std::filesystem::path Programm, std::filesystem::path Spielordner);
  ~Loesungssuche();
  Loesungssuche(const Loesungssuche&) = delete;
  Loesungssuche& operator=(const Loesungssuche&) = delete;

  // Searches on a copy of the level `Bytes` named `Name` for at most `Budget`
  // seconds; the search running before is killed.
  void Starte(const std::string& Bytes, const std::string& Name, double Budget);
  void Abbrechen();
  // Reads what the search wrote so far, without waiting.
  Stand Abfragen();
  // Waits for the search's end.
  Stand Warten();

  // The figure's upper left corner where it came closest to the goal, in the
  // level's coordinates, once the search has said so.
  const std::optional<std::pair<int, int>>& Weitester() const { return Weitester_; }
  // How long the search took to find its run, in seconds.
  double Sekunden() const { return Sekunden_; }
  // The budget of the search started last, in whole seconds.
  long Budget() const { return Budget_; }
  // The run found: a recorded run with its level and seed lines.
  const std::string& Lauf() const { return Lauf_; }
  // Why the search could not run.
  const std::string& Grund() const { return Grund_; }
  // How the search stands, in the editor's words: "winnable: a run found in
  // 4.2 s", "no win found in 30 s; furthest point X, Y", ...; empty before
  // the first search.
  std::string Befund() const;

 private:
  void Lies(bool Warten);
  // Takes the complete lines of `Text_` (a status line ends with '\r').
  void Zeilen();
  // Kills the search, removes the copy and sets the state.
  void Beende(Stand S);

  std::filesystem::path Programm_;
  std::filesystem::path Spielordner_;
  std::filesystem::path Ordner_;  // the temporary copy's folder
  std::filesystem::path Ausgabe_;  // where the search writes its run
  std::unique_ptr<Kindprozess> Kind_;
  std::string Text_;       // what the search wrote and was not taken yet
  std::string Letzte_;     // its last line
  bool KeinSieg_ = false;  // it said "no win found"
  Stand Stand_ = Stand::Ohne;
  std::optional<std::pair<int, int>> Weitester_;
  double Sekunden_ = 0;
  long Budget_ = 0;
  std::string Lauf_;
  std::string Grund_;
};

}  // namespace editor
