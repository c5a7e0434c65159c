#pragma once
// The palette of the 18 object types: where each type's cell lies in the
// window, its picture as the game draws it, and the types used most recently.

#include <array>
#include <deque>
#include <optional>

#include "editor/Dokument.h"
#include "platform/Bitmap.h"
#include "platform/GameFolder.h"

namespace editor {

class Palette {
 public:
  static constexpr int kZelle = 40;       // a cell's side, in window pixels
  static constexpr int kSpalten = 6;
  static constexpr int kZuletzt = 6;      // how many recent types are kept at hand

  // Draws each type once, as a level start would, on the background `Hintergrund`.
  // A type that the game folder cannot draw keeps an empty picture.
  Palette(const platform::GameFolder& Ordner, const std::string& Hintergrund);

  // The type's picture, at most kZelle - 4 pixels on each side.
  const platform::Bitmap& Bild(int Typ) const { return Bilder_[static_cast<std::size_t>(Typ - 1)]; }

  // The type's picture at its size in the world, for the preview at the pointer.
  const platform::Bitmap& Gross(int Typ) const { return Gross_[static_cast<std::size_t>(Typ - 1)]; }

  // The types used last, the latest first.
  const std::deque<int>& Zuletzt() const { return Zuletzt_; }
  void Benutzt(int Typ);

 private:
  std::array<platform::Bitmap, 18> Bilder_;
  std::array<platform::Bitmap, 18> Gross_;
  std::deque<int> Zuletzt_;
};

}  // namespace editor
