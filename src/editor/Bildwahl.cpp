/*
 * Narrows a list of picture names to those holding a typed text and keeps one of them chosen. The
 * choice is an index into the shown list, so Filtere has to find it anew whenever it rebuilds that
 * list. Bewege and Waehle keep the index in range, and ErsteReihe turns it into the row at which
 * the grid starts.
 */
#include "editor/Bildwahl.h"

#include <algorithm>

#include "editor/Auswahlliste.h"

namespace editor {

// Gezeigt_ copies Alle_, which works because Alle_ is declared, and so initialized, first.
Bildwahl::Bildwahl(std::vector<std::string> Passende, const std::string& Jetzt)
    : Alle_(std::move(Passende)), Gezeigt_(Alle_) {
  const auto Es = std::find(Gezeigt_.begin(), Gezeigt_.end(), Jetzt);
  if (Es != Gezeigt_.end()) {
    Gewaehlt_ = static_cast<std::size_t>(Es - Gezeigt_.begin());
  } else if (!Gezeigt_.empty()) {
    Gewaehlt_ = 0;
  }
}

void Bildwahl::Filtere(const std::string& Text) {
  if (Text == Filter_) return;
  // Taken as a name before the rebuild, since the old index may then stand for another picture.
  const std::optional<std::string> Vorher = Wahl();
  Filter_ = Text;
  const std::string Gesucht = Klein(Text);
  Gezeigt_.clear();
  for (const std::string& Name : Alle_) {
    if (Klein(Name).find(Gesucht) != std::string::npos) Gezeigt_.push_back(Name);
  }
  ErsteReihe_ = 0;
  Gewaehlt_.reset();
  if (Gezeigt_.empty()) return;
  const auto Finde = [&](auto Passt) -> std::optional<std::size_t> {
    const auto Es = std::find_if(Gezeigt_.begin(), Gezeigt_.end(), Passt);
    if (Es == Gezeigt_.end()) return std::nullopt;
    return static_cast<std::size_t>(Es - Gezeigt_.begin());
  };
  Gewaehlt_ = Finde([&](const std::string& N) { return Klein(N) == Gesucht; });
  if (!Gewaehlt_ && Vorher) Gewaehlt_ = Finde([&](const std::string& N) { return N == *Vorher; });
  if (!Gewaehlt_) Gewaehlt_ = Finde([&](const std::string& N) { return Klein(N).starts_with(Gesucht); });
  if (!Gewaehlt_) Gewaehlt_ = 0;
}

std::optional<std::string> Bildwahl::Wahl() const {
  if (!Gewaehlt_) return std::nullopt;
  return Gezeigt_[*Gewaehlt_];
}

void Bildwahl::Bewege(int Um) {
  if (Gezeigt_.empty()) return;
  const long long Neu = static_cast<long long>(Gewaehlt_.value_or(0)) + Um;
  Gewaehlt_ = static_cast<std::size_t>(
      std::clamp<long long>(Neu, 0, static_cast<long long>(Gezeigt_.size()) - 1));
}

void Bildwahl::Waehle(std::size_t Nr) {
  if (Nr < Gezeigt_.size()) Gewaehlt_ = Nr;
}

std::size_t Bildwahl::ErsteReihe(int Spalten, int Reihen) {
  if (Spalten < 1 || Reihen < 1) return 0;
  const std::size_t Reihe = Gewaehlt_.value_or(0) / static_cast<std::size_t>(Spalten);
  if (Reihe < ErsteReihe_) ErsteReihe_ = Reihe;
  // Choice 11 in 3 columns is in row 3; with 2 rows shown from row 0, the grid now starts at row
  // 2.
  if (Reihe >= ErsteReihe_ + static_cast<std::size_t>(Reihen)) {
    ErsteReihe_ = Reihe + 1 - static_cast<std::size_t>(Reihen);
  }
  return ErsteReihe_;
}

}  // namespace editor
