// The BMP loader as the game uses it: platform::Bitmap::Load on a file in the
// game folder, with its limits on size. A picture it accepts keeps to those
// limits, and the game's own writer keeps it: saved and loaded again, it is the
// same picture.

#include <string>

#include "Scratch.h"
#include "Target.h"
#include "platform/Bitmap.h"
#include "platform/Error.h"
#include "support/Testspiel.h"

namespace {

constexpr int kGroessteSeite = 16384;
constexpr std::int64_t kMeistePunkte = 64LL * 1024 * 1024;
// Larger pictures are not written again: that would measure the writer's speed.
constexpr std::int64_t kWiederSchreibenBis = 64 * 64;

void Lauf(std::span<const std::uint8_t> Eingabe) {
  static TestSpielordner Ordner(fuzz::ScratchRoot());
  Ordner.Datei("bilder/fuzz.bmp",
               std::string(reinterpret_cast<const char*>(Eingabe.data()), Eingabe.size()));
  platform::Bitmap Bild;
  try {
    Bild = platform::Bitmap::Load(Ordner.Pfad() / "bilder" / "fuzz.bmp");
  } catch (const platform::FileError&) {
    return;
  }
  const std::int64_t Punkte = std::int64_t{Bild.Width()} * Bild.Height();
  fuzz::Expect(Bild.Width() >= 1 && Bild.Height() >= 1 && Bild.Width() <= kGroessteSeite &&
                   Bild.Height() <= kGroessteSeite && Punkte <= kMeistePunkte,
               "a loaded picture keeps to the size limits, not " + std::to_string(Bild.Width()) +
                   " x " + std::to_string(Bild.Height()));
  if (Punkte > kWiederSchreibenBis) return;
  const auto Kopie = Ordner.Pfad() / "bilder" / "kopie.bmp";
  Bild.Save(Kopie);
  fuzz::Expect(platform::Bitmap::Load(Kopie) == Bild,
               "a picture saved by the game loads again unchanged");
}

const fuzz::Register kEintrag{"bmp", Lauf};

}  // namespace
