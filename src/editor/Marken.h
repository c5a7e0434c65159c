#pragma once
// The designer's marks over a picture of the level: the paths of the moving
// platforms, where each teleporter leads, the numbers of keys and doors, the
// start marker and the checkpoints. The overview draws them over the whole
// level, the editor's window over its view.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "editor/Ansicht.h"
#include "editor/Dokument.h"
#include "platform/Bitmap.h"

namespace editor {

// Writes one line of text whose lower-left corner lies at (X, Y). The editor
// has no font of its own: the window and the overview command bring theirs.
using Beschriftung = std::function<void(platform::Bitmap& Ziel, int X, int Y,
                                        const std::string& Text, std::uint32_t Farbe)>;

inline constexpr std::uint32_t kBahnfarbe = 0xFFD200;      // a platform's path
inline constexpr std::uint32_t kWegfarbe = 0xFF40FF;       // a teleporter's link
inline constexpr std::uint32_t kStartfarbe = 0x20E020;     // the start marker
inline constexpr std::uint32_t kRueckkehrfarbe = 0x20C0FF;  // a checkpoint
inline constexpr std::uint32_t kNummernfarbe = 0xFFFFFF;   // key and door numbers

// The number label of a key or a door: its text and its lower-left corner in
// the picture (just above the object's top-left corner). None for other types.
struct Nummernschild {
  double X, Y;
  std::string Text;
};
std::optional<Nummernschild> NummernschildVon(const Objekt& O, const Ansicht& Sicht);

// Draws the marks of the objects of `D` into `Ziel`, whose pixels show the
// world as `Sicht` says. Lines are as thick as one world pixel, at least one
// pixel. `Schreibe` may be empty: then there are no labels.
void ZeichneMarken(platform::Bitmap& Ziel, const Leveldokument& D, const Ansicht& Sicht,
                   const Beschriftung& Schreibe);

}  // namespace editor
