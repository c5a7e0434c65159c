/*
 * Draws a whole level into one scaled picture with the designer's marks and writes it as a PNG.
 * UebersichtSchreiben finds and reads the level, has the game's picture of it drawn, parses the
 * same bytes again as a document for the marks, and passes both to Uebersicht. Failures become
 * exit codes and messages.
 */
#include "editor/Uebersicht.h"

#include <cmath>
#include <iostream>

#include "editor/Ablage.h"
#include "editor/Sitzung.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/Png.h"
#include "shell/LevelFehler.h"
#include "shell/Pruefen.h"

namespace editor {

platform::Bitmap Uebersicht(const Levelbild& Bild, const Leveldokument& D, double Massstab,
                            const Beschriftung& Schreibe) {
  const auto Seite = [&](int Laenge) {
    // A side never rounds down to nothing: 300 pixels at scale 0.001 still give 1.
    return std::max(1.0, std::round(Laenge * Massstab));
  };
  const double Breite = Seite(Bild.Bild.Width()), Hoehe = Seite(Bild.Bild.Height());
  // Compared as doubles before the casts, since a huge scale could give sides or a product that an
  // int cannot hold.
  if (Breite * Hoehe > static_cast<double>(kMaxLevelbildpunkte)) {
    throw platform::Error("the overview at scale " + std::to_string(Massstab) + " would be " +
                          std::to_string(static_cast<long long>(Breite)) + " x " +
                          std::to_string(static_cast<long long>(Hoehe)) +
                          " pixels, more than a picture may hold; choose a smaller --scale");
  }
  platform::Bitmap Ziel(static_cast<int>(Breite), static_cast<int>(Hoehe));
  platform::StretchBlit(Ziel, 0, 0, Ziel.Width(), Ziel.Height(), Bild.Bild, 0, 0,
                        Bild.Bild.Width(), Bild.Bild.Height(), platform::RasterOp::Copy);
  Ansicht Sicht;
  Sicht.Links = Bild.LinksX;
  Sicht.Oben = Bild.ObenY;
  // Taken from the rounded width, not from `Massstab`, so the marks fit the picture as drawn: 333
  // pixels at 0.5 become 167, a zoom of about 0.5015.
  Sicht.Zoom = Ziel.Width() / static_cast<double>(Bild.Bild.Width());
  Sicht.Breite = Ziel.Width();
  Sicht.Hoehe = Ziel.Height();
  ZeichneMarken(Ziel, D, Sicht, Schreibe);
  return Ziel;
}

}  // namespace editor

int UebersichtSchreiben(const Optionen& O, const editor::Beschriftung& Schreibe) {
  std::error_code Fehler;
  try {
    editor::Umgebung U{platform::GameFolder::Locate(O.Ordner), platform::PlayerFolder(),
                       std::filesystem::read_symlink("/proc/self/exe", Fehler)};
    const std::filesystem::path Pfad = editor::Levelpfad(U, O.PruefDatei);
    const std::optional<std::string> Bytes = editor::LiesLeveldatei(Pfad);
    if (!Bytes) throw platform::FileError(Pfad.string() + ": no such level file");
    Levelbild Bild;
    try {
      Bild = ZeichneLevelbild(U.Spielordner, O.PruefDatei, *Bytes);
    } catch (const LevelFehler& e) {
      std::cout << Pruefzeile(O.PruefDatei, {e.Zeile(), e.Grund()}) << '\n';
      return 1;
    }
    const editor::Leveldokument D = editor::Leveldokument::Lesen(*Bytes);
    platform::SavePng(editor::Uebersicht(Bild, D, O.Massstab, Schreibe), O.UebersichtBild);
    return 0;
  } catch (const platform::Error& e) {
    std::cerr << "zwirk: " << e.what() << '\n';
    return 2;
  }
}
