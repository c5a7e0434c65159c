#pragma once
// The picture chooser's list: the pictures that fit, narrowed to those whose
// name holds what the designer typed, and the one chosen among them, which
// the arrows and the mouse move. The list is shown as a grid of previews.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace editor {

class Bildwahl {
 public:
  // The pictures that fit, in order; the one chosen first is `Jetzt` when it is among them.
  Bildwahl(std::vector<std::string> Passende, const std::string& Jetzt);

  // Shows the pictures whose name holds `Text` (whatever the case); an exact
  // match is chosen, else the chosen one when it is still shown, else the first
  // name that starts with the text, else the first shown.
  void Filtere(const std::string& Text);
  const std::string& Filter() const { return Filter_; }
  const std::vector<std::string>& Gezeigt() const { return Gezeigt_; }
  std::optional<std::size_t> Gewaehlt() const { return Gewaehlt_; }
  // The chosen picture's name; none while nothing is shown.
  std::optional<std::string> Wahl() const;

  // Moves the choice by `Um` places within what is shown (it stops at the ends).
  void Bewege(int Um);
  void Waehle(std::size_t Nr);
  // The first row a grid of `Spalten` x `Reihen` shows so that the chosen one is in it.
  std::size_t ErsteReihe(int Spalten, int Reihen);

 private:
  std::vector<std::string> Alle_;
  std::vector<std::string> Gezeigt_;
  std::string Filter_;
  std::optional<std::size_t> Gewaehlt_;
  std::size_t ErsteReihe_ = 0;
};

}  // namespace editor
