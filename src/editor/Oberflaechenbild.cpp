// How the editor's window looks: the view, the panels, the strip, the
// messages and problems, and the open question or the help over the view.

#include <algorithm>
#include <cmath>
#include <tuple>

#include "editor/Felder.h"
#include "editor/Feldtitel.h"
#include "editor/Figur.h"
#include "editor/Marken.h"
#include "editor/Oberflaeche.h"
#include "editor/Tafelzeichen.h"
#include "editor/Uebersicht.h"
#include "platform/Error.h"

namespace editor {

namespace M = Masse;

namespace {

// Builds one frame of the editor window as a bitmap plus a separate list of texts, each with its
// own colour and clip box. Oberflaeche::Bild runs the drawing steps from back to front, so a later
// step paints over an earlier one. The view is composed in a bitmap of its own and then copied
// into the window, while its texts go straight to the list in window coordinates. The strip works
// from a cached picture: Streifenbild refreshes it together with the rows that hold objects, and
// StreifenLage reads both, so it has to run second.
constexpr int kZeile = platform::kEditorLine;
constexpr std::uint32_t kGrund = 0x202428;    // the panels
constexpr std::uint32_t kZelle = 0x34383C;
constexpr std::uint32_t kSchrift = 0xE0E0E0;
constexpr std::uint32_t kTitel = 0xFFD200;
constexpr std::uint32_t kAuswahl = 0x00FFFF;
constexpr std::uint32_t kFehler = 0xFF6060;
constexpr std::uint32_t kWarnung = 0xFFC040;
constexpr std::uint32_t kGeprueft = 0x40E040;
constexpr std::uint32_t kLeer = 0x505458;     // the view where the level has nothing
constexpr std::uint32_t kFuehrung = 0xFF40FF;  // a guide line of a snapped edge
// The most pixels the strip's picture of the whole level may have.
constexpr double kStreifenpunkte = 16.0 * 1024 * 1024;
constexpr std::uint32_t kWeggriff = 0x40A0FF;  // a teleporter's link handle
constexpr std::uint32_t kFeldname = 0xA0C8FF;  // a property's name
// The widest a character of the window's text is taken to be.
constexpr int kZeichenbreite = 6;

// Paints the part of the box that lies inside the bitmap, so callers may pass places off the edge.
// X = -3 with W = 10 fills columns 0 to 6.
void Fuelle(platform::Bitmap& B, int X, int Y, int W, int H, std::uint32_t Farbe) {
  const int X0 = std::max(X, 0), Y0 = std::max(Y, 0);
  const int X1 = std::min(X + W, B.Width()), Y1 = std::min(Y + H, B.Height());
  // A box wholly to the right of the bitmap has X1 below X0; the max turns that into an empty
  // range instead of one that runs backwards.
  for (int y = Y0; y < Y1; ++y) std::fill(B.Row(y) + X0, B.Row(y) + std::max(X0, X1), Farbe);
}

// The frame grows inwards from the box's edges. A box smaller than Dicke would be painted past its
// own edges, which is why callers with a thickness of 2 keep their sizes at 2 or more.
void Rahmen(platform::Bitmap& B, int X, int Y, int W, int H, std::uint32_t Farbe, int Dicke = 1) {
  Fuelle(B, X, Y, W, Dicke, Farbe);
  Fuelle(B, X, Y + H - Dicke, W, Dicke, Farbe);
  Fuelle(B, X, Y, Dicke, H, Farbe);
  Fuelle(B, X + W - Dicke, Y, Dicke, H, Farbe);
}

// Puts no pixels into the picture, so a box filled later does not take the text out of the list.
// Place and clip box are in window coordinates.
void Schreibe(platform::EditorScreen& Z, int X, int Y, std::string Text, std::uint32_t Farbe,
              int KlipX, int KlipY, int KlipB, int KlipH) {
  Z.texts.push_back({X, Y, std::move(Text), Farbe, KlipX, KlipY, KlipB, KlipH});
}

// Text inside the panel to the right of the view.
void Tafeltext(platform::EditorScreen& Z, int X, int Y, std::string Text, std::uint32_t Farbe,
               int Bis = M::kBreite) {
  // Bis is the right edge where the text is cut, not a width; the clip box is one line high.
  Schreibe(Z, X, Y, std::move(Text), Farbe, X, Y, Bis - X, kZeile);
}

// The type's number in the corner of its palette cell, with a shadow over the picture.
void Zellnummer(platform::EditorScreen& Z, int X, int Y, int Typ) {
  // The dark copy goes into the list first, one pixel right and down, so that the white number
  // follows it and stays readable.
  Tafeltext(Z, X + 3, Y + 2, std::to_string(Typ), 0x000000, X + Palette::kZelle);
  Tafeltext(Z, X + 2, Y + 1, std::to_string(Typ), 0xFFFFFF, X + Palette::kZelle);
}

}  // namespace

// Starts from an empty panel-coloured picture on each call. The order of the calls is the stacking
// order: help, list, question, form and picture choice come after the panels, and the pointer's
// hint comes last.
platform::EditorScreen Oberflaeche::Bild() {
  platform::EditorScreen Z{platform::Bitmap(M::kBreite, M::kHoehe, kGrund), {}};
  ZeichneSicht(Z);
  ZeichneTafel(Z);
  ZeichneStreifen(Z);
  ZeichneUnten(Z);
  if (Hilfe_) {
    // Over the strip too when it is longer than the view is high.
    const int H = static_cast<int>(Hilfe().size()) * kZeile + 12;
    // The 12 extra pixels are the margin: the text starts at 26, six below the box's top at 20,
    // which leaves six under the last line.
    tafel::Deckkasten(Z, 20, 20, 760, H);
    int Y = 26;
    for (const std::string& Zeile : Hilfe()) {
      Schreibe(Z, 28, Y, Zeile, Zeile.starts_with(' ') ? kSchrift : kTitel, 20, 20, 760, H);
      Y += kZeile;
    }
  }
  ZeichneListe(Z);
  ZeichneFrage(Z);
  ZeichneFormular(Z);
  ZeichneBildwahl(Z);
  if (const auto T = Tipp()) {
    // Left of the pointer, over the view's edge when it is long.
    const int B = static_cast<int>(T->size()) * kZeichenbreite + 8;
    // The box ends 4 pixels left of the pointer unless that would leave the window. With 20
    // characters B is 128, so a pointer at x = 100 gives -32 and the box starts at 0; being 14
    // pixels lower, it still does not cover the pointer's own spot.
    const int X = std::max(0, E_.Maus().first - B - 4), Y = E_.Maus().second + 14;
    Fuelle(Z.picture, X, Y, B, kZeile + 4, 0x101418);
    Rahmen(Z.picture, X, Y, B, kZeile + 4, kSchrift);
    Schreibe(Z, X + 4, Y + 2, *T, kSchrift, X, Y, B, kZeile + 4);
  }
  return Z;
}

// Two kinds of coordinates meet here. World places go through Innen and come out relative to the
// view's bitmap; places from E_, such as handles and the pointer, are window pixels and need
// A.FensterX and A.FensterY subtracted. Drawing into a separate bitmap also cuts everything at the
// view's edge.
void Oberflaeche::ZeichneSicht(platform::EditorScreen& Z) {
  const Ansicht& A = E_.Sicht();
  platform::Bitmap Sicht(A.Breite, A.Hoehe, kLeer);
  Ansicht Innen = A;  // the same view with the bitmap's origin at its corner
  // The final copy adds the window offset, so leaving it in here would shift every converted place
  // twice.
  Innen.FensterX = Innen.FensterY = 0;
  if (const Levelbild* B = Aktuell()) {
    platform::StretchBlit(
        Sicht, static_cast<int>(std::lround(Innen.FensterXVon(B->LinksX))),
        static_cast<int>(std::lround(Innen.FensterYVon(B->ObenY))),
        static_cast<int>(std::lround(B->Bild.Width() * A.Zoom)),
        static_cast<int>(std::lround(B->Bild.Height() * A.Zoom)), B->Bild, 0, 0, B->Bild.Width(),
        B->Bild.Height(), platform::RasterOp::Copy);
  }
  const Leveldokument& D = S_.Dokument();
  ZeichneMarken(Sicht, D, Innen,
                [&](platform::Bitmap&, int X, int Y, const std::string& Text, std::uint32_t Farbe) {
                  if (Hilfe_ || Liste_) return;  // the help or a list lies over the view
                  // Texts bypass the view's bitmap, so the offset is added back here and the clip
                  // box does the cutting. The text sits one line above the given point.
                  Schreibe(Z, A.FensterX + X, A.FensterY + Y - kZeile, Text, Farbe, A.FensterX,
                           A.FensterY, A.Breite, A.Hoehe);
                });
  for (const auto Id : E_.Auswahl()) {
    // An id that the document does not find, or an object without a box, is passed over without a
    // frame.
    const auto I = D.Index(Id);
    const auto K = I ? KastenVon(D[*I]) : std::nullopt;
    if (!K) continue;
    const int X = static_cast<int>(std::lround(Innen.FensterXVon(K->X)));
    const int Y = static_cast<int>(std::lround(Innen.FensterYVon(K->Y)));
    // The minimum keeps tiny objects visible when zoomed out: a width of 16 at zoom 0.05 rounds to
    // 1, is raised to 2, and gets a frame 4 pixels wide.
    const int W = std::max(2, static_cast<int>(std::lround(K->Breite * A.Zoom)));
    const int H = std::max(2, static_cast<int>(std::lround(K->Hoehe * A.Zoom)));
    Rahmen(Sicht, X - 1, Y - 1, W + 2, H + 2, kAuswahl, 2);
  }
  if (const auto G = E_.Griff()) {
    const int R = Editor::kGriff;
    // A black square with a white one inside, smaller by one pixel on each side, shows up on both
    // light and dark ground. For R = 3 they are 7 and 5 pixels wide.
    Fuelle(Sicht, G->first - A.FensterX - R, G->second - A.FensterY - R, 2 * R + 1, 2 * R + 1,
           0x000000);
    Fuelle(Sicht, G->first - A.FensterX - R + 1, G->second - A.FensterY - R + 1, 2 * R - 1,
           2 * R - 1, 0xFFFFFF);
  }
  if (const auto B = E_.Bahngriffe()) {
    const int R = Editor::kGriff;
    for (const auto& [GX, GY] : *B) {
      Fuelle(Sicht, GX - A.FensterX - R, GY - A.FensterY - R, 2 * R + 1, 2 * R + 1, 0x000000);
      Fuelle(Sicht, GX - A.FensterX - R + 1, GY - A.FensterY - R + 1, 2 * R - 1, 2 * R - 1,
             kBahnfarbe);
    }
  }
  if (const auto W = E_.Weggriff()) {
    const int R = Editor::kGriff;
    Fuelle(Sicht, W->first - A.FensterX - R, W->second - A.FensterY - R, 2 * R + 1, 2 * R + 1,
           0x000000);
    Fuelle(Sicht, W->first - A.FensterX - R + 1, W->second - A.FensterY - R + 1, 2 * R - 1,
           2 * R - 1, kWeggriff);
  }
  if (const auto L = E_.Weglinie()) {
    // The link being dragged: dots from the handle to the pointer.
    const auto [Von, Bis] = *L;
    // Counts pixels along the longer axis and sets a dot at every third. From (10, 10) to (40, 25)
    // that is 30 steps and 11 dots; at i = 15, T is 0.5 and the dot lies at (25, 18).
    const int Schritte = std::max(std::abs(Bis.first - Von.first), std::abs(Bis.second - Von.second));
    for (int i = 0; i <= Schritte; i += 3) {
      // With the pointer still on the handle there are no steps; the check avoids 0 / 0 and leaves
      // one dot.
      const double T = Schritte == 0 ? 0 : static_cast<double>(i) / Schritte;
      Fuelle(Sicht, static_cast<int>(std::lround(Von.first + T * (Bis.first - Von.first))) - A.FensterX,
             static_cast<int>(std::lround(Von.second + T * (Bis.second - Von.second))) - A.FensterY,
             2, 2, kWegfarbe);
    }
  }
  ZeichnePlatzierung(Sicht, Innen);
  ZeichneReichweite(Z, Sicht, Innen);
  // Relies on Fuellstueck_ being set whenever Fuellbox gives a box, since it is dereferenced here.
  // A piece without a box of its own cannot be tiled and shows nothing.
  if (const auto F = Fuellbox(); F && KastenVon(*Fuellstueck_)) {
    // The copies the box will hold, each framed.
    const Kasten K = *KastenVon(*Fuellstueck_);
    // Widened to 64 bits before subtracting, so that edges far apart do not overflow; the product
    // of columns and rows is then 64 bits wide too.
    const auto Spalten = Bearbeitung::Fuellanzahl(std::int64_t{F->Rechts} - F->Links, K.Breite);
    const auto Reihen = Bearbeitung::Fuellanzahl(std::int64_t{F->Oben} - F->Unten, K.Hoehe);
    const int W = std::max(1, static_cast<int>(std::lround(K.Breite * A.Zoom)));
    const int H = std::max(1, static_cast<int>(std::lround(K.Hoehe * A.Zoom)));
    // Above the limit the copies are left out, which also keeps the loop short, and the outer box
    // turns to the error colour.
    const bool Zuviel = Spalten * Reihen > Bearbeitung::kMaxFuellung;
    for (std::int64_t j = 0; j < Reihen && !Zuviel; ++j) {
      for (std::int64_t i = 0; i < Spalten; ++i) {
        // Each place is converted from the world anew instead of adding rounded widths, so errors
        // do not pile up. At width 16 and zoom 0.3 the fifth copy starts 19 pixels in, where four
        // rounded widths would give 20. Rows run downwards from the top edge.
        Rahmen(Sicht, static_cast<int>(std::lround(Innen.FensterXVon(F->Links + static_cast<double>(i) * K.Breite))),
               static_cast<int>(std::lround(Innen.FensterYVon(F->Oben - static_cast<double>(j) * K.Hoehe))),
               W, H, kTitel);
      }
    }
    Rahmen(Sicht, static_cast<int>(std::lround(Innen.FensterXVon(F->Links))),
           static_cast<int>(std::lround(Innen.FensterYVon(F->Oben))),
           std::max(1, static_cast<int>(std::lround((F->Rechts - F->Links) * A.Zoom))),
           std::max(1, static_cast<int>(std::lround((F->Oben - F->Unten) * A.Zoom))),
           Zuviel ? kFehler : 0xFFFFFF);
  }
  ZeichneWeitester(Sicht, Innen);
  for (const Editor::Fuehrung& F : E_.Fuehrungen()) {
    if (F.Senkrecht) {
      Fuelle(Sicht, static_cast<int>(std::lround(Innen.FensterXVon(F.Wert))), 0, 1, A.Hoehe,
             kFuehrung);
    } else {
      Fuelle(Sicht, 0, static_cast<int>(std::lround(Innen.FensterYVon(F.Wert))), A.Breite, 1,
             kFuehrung);
    }
  }
  if (const auto R = E_.Rahmen()) {
    const auto [Von, Bis] = *R;
    // The drag may go in any direction, so the smaller coordinate is the corner. The + 1 counts
    // both end pixels: from 50 to 20 gives a start at 20 and a width of 31.
    Rahmen(Sicht, std::min(Von.first, Bis.first) - A.FensterX,
           std::min(Von.second, Bis.second) - A.FensterY, std::abs(Bis.first - Von.first) + 1,
           std::abs(Bis.second - Von.second) + 1, 0xFFFFFF);
  }
  // Whatever belongs into the view's bitmap has to be drawn before this copy.
  platform::Blit(Z.picture, A.FensterX, A.FensterY, Sicht, 0, 0, Sicht.Width(), Sicht.Height(),
                 platform::RasterOp::Copy);
  if (BildFehlt_) {
    Schreibe(Z, A.FensterX + 4, A.FensterY + 4,
             "the level does not load as it is now (see the problems); the view shows it as it "
             "last loaded",
             kFehler, A.FensterX, A.FensterY, A.Breite, A.Hoehe);
  }
}

// Draws the figure at the start place found for the pointer and its jump path to both sides, as
// long as the display is on and the pointer is over the view.
void Oberflaeche::ZeichneReichweite(platform::EditorScreen& Z, platform::Bitmap& Sicht,
                                    const Ansicht& Innen) {
  const auto [MX, MY] = E_.Maus();
  if (!Reichweite_ || !E_.Sicht().Zeigt(MX, MY)) return;
  const auto [StartX, StartY] = StartBei(S_.Dokument(), E_.ZeigerX(), E_.ZeigerY());
  // World y grows upwards and StartY is the figure's top, so the feet lie below it by subtraction.
  const int Fuesse = StartY - kFigurHoehe;
  const int Mitte = StartX + kFigurBreite / 2;
  const auto FX = [&](double X) { return static_cast<int>(std::lround(Innen.FensterXVon(X))); };
  const auto FY = [&](double Y) { return static_cast<int>(std::lround(Innen.FensterYVon(Y))); };
  // The size is the difference of two converted edges, so the frame's far side lands on the same
  // pixel as any other point at that place.
  Rahmen(Sicht, FX(StartX), FY(StartY), std::max(2, FX(StartX + kFigurBreite) - FX(StartX)),
         std::max(2, FY(Fuesse) - FY(StartY)), kGeprueft, 2);
  const auto Bahn = Sprungbahn(Fuesse);
  // The path as a line through the ticks' places, to both sides.
  for (const int Seite : {-1, 1}) {
    // Starts at 1 because each piece joins a place to the one before it; a path with fewer than
    // two places draws nothing.
    for (std::size_t i = 1; i < Bahn.size(); ++i) {
      const int X0 = FX(Mitte + Seite * Bahn[i - 1].first), Y0 = FY(Fuesse + Bahn[i - 1].second);
      const int X1 = FX(Mitte + Seite * Bahn[i].first), Y1 = FY(Fuesse + Bahn[i].second);
      // The 1 prevents a division by zero when two ticks fall on the same pixel. From (10, 20) to
      // (14, 13) there are 7 steps, and k = 3 gives (11, 17).
      const int Schritte = std::max({std::abs(X1 - X0), std::abs(Y1 - Y0), 1});
      for (int k = 0; k <= Schritte; ++k) {
        Fuelle(Sicht, X0 + (X1 - X0) * k / Schritte, Y0 + (Y1 - Y0) * k / Schritte, 2, 2, kTitel);
      }
    }
  }
  const Reichweite R = Sprungweite(Bahn);
  const Ansicht& A = E_.Sicht();
  Schreibe(Z, A.FensterX + FX(StartX), A.FensterY + FY(StartY) - kZeile - 2,
           "jump: " + std::to_string(R.Hoehe) + " px up, " + std::to_string(R.Weite) +
               " px across",
           0xFFFFFF, A.FensterX, A.FensterY, A.Breite, A.Hoehe);
}

// Shows what a click would place, without touching the document: a temporary object is filled from
// the type's template at the grid point, and its box is computed as for an object of the level.
void Oberflaeche::ZeichnePlatzierung(platform::Bitmap& Sicht, const Ansicht& Innen) {
  const auto [MX, MY] = E_.Maus();
  if (!Gewaehlt_ || !E_.Sicht().Zeigt(MX, MY)) return;
  const auto [X, Y] = E_.Rasterpunkt(MX, MY);
  Objekt Neu;
  Neu.Felder = Vorlage(*Gewaehlt_, X, Y);
  const auto K = KastenVon(Neu);
  if (!K) return;
  const int FX = static_cast<int>(std::lround(Innen.FensterXVon(K->X)));
  const int FY = static_cast<int>(std::lround(Innen.FensterYVon(K->Y)));
  const int W = std::max(1, static_cast<int>(std::lround(K->Breite * Innen.Zoom)));
  const int H = std::max(1, static_cast<int>(std::lround(K->Hoehe * Innen.Zoom)));
  const platform::Bitmap& Bild = P_.Gross(*Gewaehlt_);
  // A type without a picture still gets its frame.
  if (!Bild.Empty()) {
    platform::StretchBlit(Sicht, FX, FY, W, H, Bild, 0, 0, Bild.Width(), Bild.Height(),
                          platform::RasterOp::Copy);
  }
  Rahmen(Sicht, FX - 1, FY - 1, W + 2, H + 2, kTitel);
}

// Loads each name once and keeps the result. A missing or unreadable file leaves an empty bitmap
// in the cache, so the disk is not asked again on every frame; a file that appears later is not
// seen while that entry remains.
const platform::Bitmap& Oberflaeche::Vorschau(const std::string& Name) {
  auto [Es, Neu] = Vorschauen_.try_emplace(Name);
  if (Neu) {
    try {
      if (const auto Datei = S_.Ort().Spielordner.TryFind("bilder/" + Name + ".bmp")) {
        Es->second = platform::Bitmap::Load(*Datei);
      }
    } catch (const platform::Error&) {
      // No preview for a picture that does not load; the problems say why.
    }
  }
  return Es->second;
}

void Oberflaeche::ZeichneTafel(platform::EditorScreen& Z) {
  const int X0 = M::kTafelX;
  Tafeltext(Z, X0, 3, "Palette: click a type, then click in the view", kTitel);
  for (int Typ = 1; Typ <= kTypen; ++Typ) {
    // Types count from 1, cells from 0. With 10 columns, type 13 would land in column 2 of row 1.
    const int X = X0 + (Typ - 1) % Palette::kSpalten * Palette::kZelle;
    const int Y = M::kPaletteY + (Typ - 1) / Palette::kSpalten * Palette::kZelle;
    Fuelle(Z.picture, X + 1, Y + 1, Palette::kZelle - 2, Palette::kZelle - 2, kZelle);
    tafel::InZelle(Z.picture, P_.Bild(Typ), X + 2, Y + 2, Palette::kZelle - 4, Palette::kZelle - 4);
    // Gewaehlt_ may be empty, and then it equals no type and no cell is framed.
    if (Gewaehlt_ == Typ) Rahmen(Z.picture, X, Y, Palette::kZelle, Palette::kZelle, kTitel, 2);
    Zellnummer(Z, X, Y, Typ);
  }
  Tafeltext(Z, X0, M::kZuletztY - 14, "Recently used", kTitel);
  int Spalte = 0;
  for (const int Typ : P_.Zuletzt()) {
    const int X = X0 + Spalte++ * Palette::kZelle;
    Fuelle(Z.picture, X + 1, M::kZuletztY + 1, Palette::kZelle - 2, Palette::kZelle - 2, kZelle);
    tafel::InZelle(Z.picture, P_.Bild(Typ), X + 2, M::kZuletztY + 2, Palette::kZelle - 4,
            Palette::kZelle - 4);
    Zellnummer(Z, X, M::kZuletztY, Typ);
  }

  const Leveldokument& D = S_.Dokument();
  const Ids& Auswahl = E_.Auswahl();
  std::string Titel = "Properties: nothing selected";
  if (Auswahl.size() == 1) {
    // If the selected id is not in the document, the title stays at "nothing selected".
    if (const auto I = D.Index(Auswahl.front())) {
      Titel = "Properties: " + std::string(Typname(D[*I].Typ())) + ", line " +
              std::to_string(Leveldokument::Zeile(*I));
    }
  } else if (!Auswahl.empty()) {
    Titel = "Properties: " + std::to_string(Auswahl.size()) + " objects, their common fields";
  }
  Tafeltext(Z, X0, M::kFelderY - 15, Titel, kTitel);
  int Y = M::kFelderY;
  std::optional<std::string> Bildname;
  const auto Felder = GemeinsameFelder();
  // The names' column ("left bound (XMin)") is as wide as the longest name shown.
  std::size_t Laengste = 0;
  for (const Feld* F : Felder) Laengste = std::max(Laengste, Feldtitel(*F).size());
  // "left bound (XMin)" has 17 characters, so as the longest name it takes 102 pixels and the
  // values start at X0 + 110. Names are cut two pixels before that.
  const int Werte = X0 + 2 + static_cast<int>(Laengste) * kZeichenbreite + 6;
  for (const Feld* F : Felder) {
    const std::string Text = Wert(*F);
    // "(several)" stands for no single picture, so it gives no preview. With more than one picture
    // field the last one shown wins.
    if (F->Art == Feldart::Bild && Text != "(several)") Bildname = Text;
    // Every other row a shade lighter, so that a name and its value read as one.
    if ((Y - M::kFelderY) / kZeile % 2 == 1) Fuelle(Z.picture, X0, Y, M::kBreite - X0, kZeile, 0x282C32);
    Tafeltext(Z, X0 + 2, Y, Feldtitel(*F), kFeldname, Werte - 2);
    Tafeltext(Z, Werte, Y, F->Art == Feldart::Wahrheit ? "[" + Text + "]" : Text, kSchrift);
    Y += kZeile;
  }
  if (!Felder.empty()) {
    Tafeltext(Z, X0, Y + 2,
              std::string("Return: edit all fields") + (Bildname ? "; I: pictures" : ""), 0x909498);
    Y += kZeile + 2;
  }
  // The preview is dropped when its 40 rows would not fit above the view's lower edge.
  if (Bildname && Y + 44 <= M::kSichtHoehe) {
    Fuelle(Z.picture, X0 + 98, Y + 2, 64, 40, kZelle);
    tafel::InZelle(Z.picture, Vorschau(*Bildname), X0 + 98, Y + 2, 64, 40);
  }
}

// Rebuilds the strip's picture when the level picture's version has changed, and sets
// StreifenOben_ and StreifenZeilen_ along with it. While there is no current level picture, the
// last strip picture is handed out.
const platform::Bitmap& Oberflaeche::Streifenbild() {
  const Levelbild* B = Aktuell();
  if (B == nullptr || StreifenVersion_ == BildVersion_) return Streifen_;
  // Noted before the work starts, so a build that fails is not repeated on every frame but waits
  // for the next version.
  StreifenVersion_ = BildVersion_;
  const double W = B->Bild.Width(), H = B->Bild.Height();
  // The rows that hold objects: the strip shows them, not the sky above.
  std::optional<int> Oben, Unten;
  for (const Objekt& O : S_.Dokument().Objekte()) {
    const auto K = KastenVon(O);
    if (!K) continue;
    // value_or seeds the first object with its own edge; a fixed start such as 0 would distort the
    // range for levels that lie wholly above or below it.
    Oben = std::max(Oben.value_or(K->Y), K->Y);
    Unten = std::min(Unten.value_or(K->Y - K->Hoehe), K->Y - K->Hoehe);
  }
  const auto Zeile = [&](int WeltY) {
    // Turns a world height into a picture row. With ObenY = 500, height 420 is row 80; heights
    // above the picture give row 0.
    return std::clamp(B->ObenY - WeltY, 0, B->Bild.Height());
  };
  StreifenOben_ = Oben ? Zeile(*Oben) : 0;
  StreifenZeilen_ = Oben ? std::max(1, Zeile(*Unten) - StreifenOben_) : B->Bild.Height();
  // Filled in both directions; never a picture larger than kStreifenpunkte.
  const double Mass = std::min(std::max(M::kStreifenHoehe / H, M::kBreite / W),
                               std::sqrt(kStreifenpunkte / (W * H)));
  try {
    Streifen_ = Uebersicht(*B, S_.Dokument(), Mass, {});
  } catch (const platform::Error&) {
    // ZeichneStreifen takes the empty bitmap as a sign to draw no strip.
    Streifen_ = platform::Bitmap();
  }
  return Streifen_;
}

// Finds which part of the strip's picture is shown: its scale and its upper left corner. Call
// Streifenbild first, as the picture and row range it stores are used here; without them the
// default result comes back.
Oberflaeche::Streifenteil Oberflaeche::StreifenLage() const {
  Streifenteil T;
  if (!Levelbild_ || Streifen_.Empty()) return T;
  T.Mass = Streifen_.Width() / static_cast<double>(Levelbild_->Bild.Width());
  const Ansicht& A = E_.Sicht();
  // The view's middle in the strip's picture, as near the strip's middle as the picture allows.
  const double MitteX = (A.Links + A.Breite / 2.0 / A.Zoom - Levelbild_->LinksX) * T.Mass;
  const double MitteY = (Levelbild_->ObenY - (A.Oben - A.Hoehe / 2.0 / A.Zoom)) * T.Mass;
  // Centres a window of Raum pixels on Mitte without leaving the picture. For Raum 800 and Ganz
  // 2000, a middle of 1000 starts at 600, 300 starts at 0 and 1900 at 1200.
  const auto Anfang = [](double Mitte, int Raum, int Ganz) {
    if (Ganz <= Raum) return 0;
    const double Links = std::clamp(Mitte - Raum / 2.0, 0.0, static_cast<double>(Ganz - Raum));
    return static_cast<int>(std::lround(Links));
  };
  T.QX = Anfang(MitteX, M::kBreite, Streifen_.Width());
  // Upright, the rows that hold objects; where they do not fill the strip,
  // as much around them as fits.
  const int Ganz = Streifen_.Height();
  const int Hoehe = static_cast<int>(std::lround(StreifenZeilen_ * T.Mass));
  const int Oben = static_cast<int>(std::lround(StreifenOben_ * T.Mass));
  if (Hoehe <= M::kStreifenHoehe) {
    // Shares the spare height above and below the objects. In a strip 100 high, 60 rows starting
    // at 200 give QY = 180, unless the picture's edge is nearer.
    T.QY = std::clamp(Oben - (M::kStreifenHoehe - Hoehe) / 2, 0,
                      std::max(0, Ganz - M::kStreifenHoehe));
  } else {
    // The middle is taken relative to the first object row, so the strip follows the view up and
    // down but stays within the rows that hold objects.
    T.QY = Oben + Anfang(MitteY - Oben, M::kStreifenHoehe, Hoehe);
  }
  return T;
}

void Oberflaeche::ZeichneStreifen(platform::EditorScreen& Z) {
  // Must come before StreifenLage, which would otherwise measure an outdated picture.
  const platform::Bitmap& Bild = Streifenbild();
  if (Bild.Empty() || !Levelbild_) return;
  const Streifenteil T = StreifenLage();
  platform::Blit(Z.picture, 0, M::kStreifenY, Bild, T.QX, T.QY, std::min(M::kBreite, Bild.Width()),
                 std::min(M::kStreifenHoehe, Bild.Height()), platform::RasterOp::Copy);
  // The view's rectangle, cut to the strip.
  const Ansicht& A = E_.Sicht();
  const double L = (A.Links - Levelbild_->LinksX) * T.Mass - T.QX;
  const double O = (Levelbild_->ObenY - A.Oben) * T.Mass - T.QY;
  const double R = L + A.Breite / A.Zoom * T.Mass, U = O + A.Hoehe / A.Zoom * T.Mass;
  const auto Ganz = [](double Wert, int Bis) {
    // Clamping before rounding keeps far-off values within int. The -1 puts a left edge that lies
    // outside just off the picture, so its line is not drawn.
    return static_cast<int>(std::lround(std::clamp(Wert, -1.0, static_cast<double>(Bis))));
  };
  const int X0 = Ganz(L, M::kBreite), X1 = std::max(X0 + 2, Ganz(R, M::kBreite));
  const int Y0 = Ganz(O, M::kStreifenHoehe), Y1 = std::max(Y0 + 2, Ganz(U, M::kStreifenHoehe));
  // The bitmap goes on above and below the strip, so its own clipping does not help here. A view
  // wholly below the strip leaves no rows and no frame.
  const int Oben = std::max(Y0, 0), Unten = std::min(Y1, M::kStreifenHoehe);
  if (Unten <= Oben) return;
  Rahmen(Z.picture, X0, M::kStreifenY + Oben, X1 - X0, Unten - Oben, 0xFFFFFF);
}

void Oberflaeche::ZeichneUnten(platform::EditorScreen& Z) {
  const int Y = M::kMeldungY;
  // Shows the newest message alone, cut at 640 so that it does not run into the status text at
  // 648.
  if (!Meldungen_.empty()) Tafeltext(Z, 4, Y, Meldungen_.back(), kTitel, 640);
  // The pointer's place in the world, while it is over the view.
  const bool Drin = E_.Sicht().Zeigt(E_.Maus().first, E_.Maus().second);
  std::string Stand = S_.Name() + (S_.Ungespeichert() ? " (unsaved)" : "") +
                      (Drin ? "   x " + std::to_string(E_.ZeigerX()) + ", y " +
                                  std::to_string(E_.ZeigerY())
                            : std::string()) +
                      "   zoom " + std::to_string(static_cast<int>(E_.Sicht().Zoom * 100)) +
                      "%   grid " + std::to_string(E_.Raster());
  Tafeltext(Z, 648, Y, Stand, kSchrift);
  const auto Lauf = S_.Lauf();
  std::string Mark = "not verified: no recorded run (F5 to the goal, then R)";
  std::uint32_t Farbe = kSchrift;
  if (Lauf == Laufpruefung::Stand::Gewinnt) {
    Mark = "verified: the recorded run reaches the goal";
    Farbe = kGeprueft;
  } else if (Lauf == Laufpruefung::Stand::Laeuft) {
    Mark = "checking the recorded run ...";
  } else if (Lauf != Laufpruefung::Stand::Ohne) {
    // Reached by every state other than winning, running and having no run.
    Mark = "not verified: the recorded run no longer reaches the goal";
    Farbe = kWarnung;
  }
  // The search's status may replace the text unless the run is verified or being checked; if there
  // is none, text and colour stay as chosen above.
  if (Lauf != Laufpruefung::Stand::Gewinnt && Lauf != Laufpruefung::Stand::Laeuft) {
    if (auto Status = Suchstatus()) std::tie(Mark, Farbe) = std::move(*Status);
  }
  const auto Liste = S_.Probleme();
  Tafeltext(Z, 4, M::kProblemeY, "Problems (" + std::to_string(Liste.size()) + ")", kTitel, 200);
  Tafeltext(Z, 648, M::kProblemeY, Mark, Farbe);
  int Reihe = 0;
  for (const Problem& P : Liste) {
    const int YP = M::kProblemeY + (Reihe + 1) * kZeile;
    // Stops at the first row that would not fit whole; the heading still counts the entire list.
    if (YP + kZeile > M::kHoehe) break;
    if (Problem_ == static_cast<std::size_t>(Reihe)) Fuelle(Z.picture, 0, YP, M::kBreite, kZeile, 0x383C48);
    Tafeltext(Z, 4, YP, Problemzeile(S_.Name(), P),
              P.Schwere == Problem::Art::Fehler ? kFehler : kWarnung);
    ++Reihe;
  }
  if (Liste.empty()) Tafeltext(Z, 4, M::kProblemeY + kZeile, "none", kGeprueft);
}

// Draws the open question in one of two forms: two buttons for yes or no, or a line for a typed
// answer. Without a question it leaves the picture alone.
void Oberflaeche::ZeichneFrage(platform::EditorScreen& Z) {
  const auto Text = Frage();
  if (!Text) return;
  const int X = 60, Y = 200, W = 680, H = 4 * kZeile + 8;
  Fuelle(Z.picture, X, Y, W, H, 0x101418);
  Rahmen(Z.picture, X, Y, W, H, kTitel);
  Schreibe(Z, X + 8, Y + 6, *Text, kTitel, X, Y, W, H);
  if (JaNein()) {
    // The labels go by index, so Knoepfe has to list yes before no and hold no more than two
    // rectangles.
    const char* const Namen[] = {"Yes (Y)", "No (N)"};
    const auto K = Knoepfe();
    for (std::size_t i = 0; i < K.size(); ++i) {
      const auto [KX, KY, KB, KH] = K[i];
      Fuelle(Z.picture, KX, KY, KB, KH, kZelle);
      Rahmen(Z.picture, KX, KY, KB, KH, kSchrift);
      Schreibe(Z, KX + 8, KY + 3, Namen[i], kSchrift, KX, KY, KB, KH);
    }
    Schreibe(Z, X + 8, Y + 6 + 2 * kZeile + 10, "Y or N answers, or a click; Esc cancels", kSchrift,
             X, Y, W, H);
    return;
  }
  Fuelle(Z.picture, X + 8, Y + 6 + kZeile + 2, W - 16, kZeile + 2, 0xF0F0F0);
  // The underscore is a cursor added for display and does not enter Getippt_.
  Schreibe(Z, X + 10, Y + 6 + kZeile + 3, Getippt_ + "_", 0x000000, X, Y, W, H);
  Schreibe(Z, X + 8, Y + 6 + 2 * kZeile + 4, "Return answers, Esc cancels; Backspace edits",
           kSchrift, X, Y, W, H);
}

}  // namespace editor
