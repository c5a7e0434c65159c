#pragma once
// Drawing the editor's boxes over the view (the form, the picture chooser):
// filled and framed rectangles, clipped text, a picture fitted into a cell.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/EditorScreen.h"

namespace editor::tafel {

inline constexpr std::uint32_t kGrund = 0x101418;    // a box over the view
inline constexpr std::uint32_t kZelle = 0x34383C;    // a field, a cell
inline constexpr std::uint32_t kSchrift = 0xE0E0E0;
inline constexpr std::uint32_t kBlass = 0x909498;    // what explains
inline constexpr std::uint32_t kTitel = 0xFFD200;
inline constexpr std::uint32_t kName = 0xA0C8FF;     // a field's name
inline constexpr std::uint32_t kFehler = 0xFF6060;
inline constexpr std::uint32_t kWahl = 0x00FFFF;     // what is chosen
inline constexpr int kZeichenbreite = 6;             // the widest character of the text

inline void Fuelle(platform::Bitmap& B, int X, int Y, int W, int H, std::uint32_t Farbe) {
  const int X0 = std::max(X, 0), Y0 = std::max(Y, 0);
  const int X1 = std::min(X + W, B.Width()), Y1 = std::min(Y + H, B.Height());
  for (int y = Y0; y < Y1; ++y) std::fill(B.Row(y) + X0, B.Row(y) + std::max(X0, X1), Farbe);
}

inline void Rahmen(platform::Bitmap& B, int X, int Y, int W, int H, std::uint32_t Farbe,
                   int Dicke = 1) {
  Fuelle(B, X, Y, W, Dicke, Farbe);
  Fuelle(B, X, Y + H - Dicke, W, Dicke, Farbe);
  Fuelle(B, X, Y, Dicke, H, Farbe);
  Fuelle(B, X + W - Dicke, Y, Dicke, H, Farbe);
}

// One line of text at (X, Y), shown only inside W pixels from X.
inline void Schreibe(platform::EditorScreen& Z, int X, int Y, std::string Text,
                     std::uint32_t Farbe, int W) {
  Z.texts.push_back({X, Y, std::move(Text), Farbe, X, Y, W, platform::kEditorLine});
}

// A box over the view from (X, Y), W x H: filled, framed, and no text of what
// lies under it (the marks' labels) shows through.
inline void Deckkasten(platform::EditorScreen& Z, int X, int Y, int W, int H) {
  std::erase_if(Z.texts, [&](const platform::ScreenText& T) {
    return T.x < X + W && T.x + T.clipW > X && T.y < Y + H && T.y + platform::kEditorLine > Y;
  });
  Fuelle(Z.picture, X, Y, W, H, kGrund);
  Rahmen(Z.picture, X, Y, W, H, kTitel);
}

// Copies `Bild` into the W x H cell at (X, Y), centred, never larger than it is.
inline void InZelle(platform::Bitmap& Ziel, const platform::Bitmap& Bild, int X, int Y, int W,
                    int H) {
  if (Bild.Empty()) return;
  const double Mass = std::min({1.0, static_cast<double>(W) / Bild.Width(),
                                static_cast<double>(H) / Bild.Height()});
  const int B = std::max(1, static_cast<int>(Bild.Width() * Mass));
  const int Ho = std::max(1, static_cast<int>(Bild.Height() * Mass));
  platform::StretchBlit(Ziel, X + (W - B) / 2, Y + (H - Ho) / 2, B, Ho, Bild, 0, 0, Bild.Width(),
                        Bild.Height(), platform::RasterOp::Copy);
}

}  // namespace editor::tafel
