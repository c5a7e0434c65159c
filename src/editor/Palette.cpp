#include "editor/Palette.h"

#include <algorithm>

#include "editor/Ansicht.h"
#include "editor/Felder.h"
#include "platform/Error.h"
#include "shell/LevelFehler.h"
#include "shell/Levelbild.h"

namespace editor {

namespace {

// Where each type stands in the level the palette is drawn from.
constexpr int kAbstand = 400;
constexpr int kHoehe = 300;

std::string Zeile(const std::vector<std::string>& Felder) {
  std::string Text;
  for (const std::string& F : Felder) Text += F + ',';
  return Text;
}

}  // namespace

Palette::Palette(const platform::GameFolder& Ordner, const std::string& Hintergrund) {
  // One level with every type side by side, drawn once by the game's drawing.
  // A teleporter (12) leads to a destination (13) on a line before it.
  std::vector<Objekt> Alle(kTypen);
  std::string Bytes = std::to_string(kTypen) + "\n";
  for (const int Typ : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 12, 14, 15, 16, 17, 18}) {
    const auto Felder = Vorlage(Typ, Typ * kAbstand, kHoehe);
    Bytes += Zeile(Felder) + "\n";
    Alle[static_cast<std::size_t>(Typ - 1)] = Objekt::AusZeile(Zeile(Felder));
  }
  Bytes += Hintergrund + "\n";
  Levelbild Bild;
  try {
    Bild = ZeichneLevelbild(Ordner, "palette", Bytes);
  } catch (const LevelFehler&) {
    return;  // a game folder without the pictures: the cells show the type's number only
  } catch (const platform::Error&) {
    return;
  }
  for (int Typ = 1; Typ <= kTypen; ++Typ) {
    const auto K = KastenVon(Alle[static_cast<std::size_t>(Typ - 1)]);
    if (!K || K->Breite <= 0 || K->Hoehe <= 0) continue;
    const int Rand = kZelle - 4;
    const double Mass = std::min(1.0, static_cast<double>(Rand) / std::max(K->Breite, K->Hoehe));
    const int B = std::max(1, static_cast<int>(K->Breite * Mass));
    const int H = std::max(1, static_cast<int>(K->Hoehe * Mass));
    platform::Bitmap Zelle(B, H);
    platform::StretchBlit(Zelle, 0, 0, B, H, Bild.Bild, K->X - Bild.LinksX, Bild.ObenY - K->Y,
                          K->Breite, K->Hoehe, platform::RasterOp::Copy);
    Bilder_[static_cast<std::size_t>(Typ - 1)] = std::move(Zelle);
    platform::Bitmap Voll(K->Breite, K->Hoehe);
    platform::Blit(Voll, 0, 0, Bild.Bild, K->X - Bild.LinksX, Bild.ObenY - K->Y, K->Breite,
                   K->Hoehe, platform::RasterOp::Copy);
    Gross_[static_cast<std::size_t>(Typ - 1)] = std::move(Voll);
  }
}

void Palette::Benutzt(int Typ) {
  std::erase(Zuletzt_, Typ);
  Zuletzt_.push_front(Typ);
  if (Zuletzt_.size() > kZuletzt) Zuletzt_.pop_back();
}

}  // namespace editor
