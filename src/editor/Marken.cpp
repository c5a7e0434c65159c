#include "editor/Marken.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace editor {

namespace {

// Draws into a picture with the lines' thickness, clipped to its edges.
class Stift {
 public:
  Stift(platform::Bitmap& Ziel, int Dicke) : Ziel_(Ziel), Dicke_(Dicke) {}

  // A square of the thickness with its top-left at (X, Y).
  void Punkt(long long X, long long Y, std::uint32_t Farbe, int Groesse = 0) {
    if (Groesse == 0) Groesse = Dicke_;
    for (long long y = std::max(0LL, Y); y < std::min<long long>(Y + Groesse, Ziel_.Height()); ++y) {
      for (long long x = std::max(0LL, X); x < std::min<long long>(X + Groesse, Ziel_.Width());
           ++x) {
        Ziel_.SetPixel(static_cast<int>(x), static_cast<int>(y), Farbe);
      }
    }
  }

  // A frame just inside the box from (L, O) to (R, U); R and U lie outside it.
  void Rahmen(double L, double O, double R, double U, std::uint32_t Farbe) {
    const double Rechts = std::max(L + Dicke_, R) - Dicke_;
    const double Unten = std::max(O + Dicke_, U) - Dicke_;
    Linie(L, O, Rechts, O, Farbe);
    Linie(L, Unten, Rechts, Unten, Farbe);
    Linie(L, O, L, Unten, Farbe);
    Linie(Rechts, O, Rechts, Unten, Farbe);
  }

  // A straight line: first cut to the picture (and a margin), then walked
  // pixel by pixel (Bresenham), so a line billions of pixels long costs no more
  // than one across the picture.
  void Linie(double X0, double Y0, double X1, double Y1, std::uint32_t Farbe) {
    const double Rand = Dicke_ + 1;
    const double DX = X1 - X0, DY = Y1 - Y0;
    double T0 = 0, T1 = 1;
    // Liang-Barsky: keep the part where P * t <= Q for each edge.
    const auto Innen = [&](double P, double Q) {
      if (P == 0) return Q >= 0;
      const double T = Q / P;
      if (P < 0) {
        T0 = std::max(T0, T);
      } else {
        T1 = std::min(T1, T);
      }
      return T0 <= T1;
    };
    if (!Innen(-DX, X0 + Rand) || !Innen(DX, Ziel_.Width() + Rand - X0) ||
        !Innen(-DY, Y0 + Rand) || !Innen(DY, Ziel_.Height() + Rand - Y0)) {
      return;
    }
    long long XA = Rund(X0 + T0 * DX), YA = Rund(Y0 + T0 * DY);
    const long long XB = Rund(X0 + T1 * DX), YB = Rund(Y0 + T1 * DY);
    const long long SX = XA < XB ? 1 : -1, SY = YA < YB ? 1 : -1;
    const long long WX = std::llabs(XB - XA), WY = -std::llabs(YB - YA);
    long long Fehler = WX + WY;
    for (;;) {
      Punkt(XA, YA, Farbe);
      if (XA == XB && YA == YB) return;
      const long long Doppelt = 2 * Fehler;
      if (Doppelt >= WY) {
        Fehler += WY;
        XA += SX;
      }
      if (Doppelt <= WX) {
        Fehler += WX;
        YA += SY;
      }
    }
  }

  static long long Rund(double Wert) {
    return static_cast<long long>(std::floor(std::clamp(Wert, -1e12, 1e12)));
  }

 private:
  platform::Bitmap& Ziel_;
  int Dicke_;
};

}  // namespace

std::optional<Nummernschild> NummernschildVon(const Objekt& O, const Ansicht& Sicht) {
  const int Typ = O.Typ();
  if (Typ != 11 && Typ != 14 && Typ != 17) return std::nullopt;
  const auto K = KastenVon(O);
  const auto Nr = Typ == 14 ? std::optional<int>(5) : O.Zahl(8);
  if (!K || !Nr) return std::nullopt;
  return Nummernschild{Sicht.FensterXVon(K->X), Sicht.FensterYVon(K->Y) - 2,
                       (Typ == 11 ? "key " : "door ") + std::to_string(*Nr)};
}

void ZeichneMarken(platform::Bitmap& Ziel, const Leveldokument& D, const Ansicht& Sicht,
                   const Beschriftung& Schreibe) {
  const int Dicke = std::max(1, static_cast<int>(std::floor(Sicht.Zoom)));
  Stift S(Ziel, Dicke);
  const auto FX = [&](double X) { return Sicht.FensterXVon(X); };
  const auto FY = [&](double Y) { return Sicht.FensterYVon(Y); };
  // Text over any background: a dark rim, then the text.
  const auto Beschrifte = [&](double X, double Y, const std::string& Text, std::uint32_t Farbe) {
    if (!Schreibe) return;
    const long long LX = Stift::Rund(X), LY = Stift::Rund(Y);
    if (LX < -1000 || LY < -1000 || LX > Ziel.Width() || LY > Ziel.Height() + 1000) return;
    const int x = static_cast<int>(LX), y = static_cast<int>(LY);
    for (const auto& [DX, DY] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      Schreibe(Ziel, x + DX, y + DY, Text, 0x000000);
    }
    Schreibe(Ziel, x, y, Text, Farbe);
  };

  for (std::size_t i = 0; i < D.Anzahl(); ++i) {
    const Objekt& O = D[i];
    const auto K = KastenVon(O);
    if (!K || O.IstGegner()) continue;
    const double Links = FX(K->X), Oben = FY(K->Y);
    const double Rechts = FX(static_cast<double>(K->X) + K->Breite);
    const double Unten = FY(static_cast<double>(K->Y) - K->Hoehe);
    switch (O.Typ()) {
      case 1:
        S.Rahmen(Links, Oben, Rechts, Unten, kStartfarbe);
        Beschrifte(Links, Oben - 2, "start", kStartfarbe);
        break;
      case 10:
        S.Rahmen(Links, Oben, Rechts, Unten, kRueckkehrfarbe);
        Beschrifte(Links, Oben - 2, "checkpoint", kRueckkehrfarbe);
        break;
      case 2: {
        // The path holds the platform's top-left corner: the box sweeps from
        // XMin to XMax plus its width, from YMax down to YMin less its height.
        const auto XMin = O.Zahl(12), XMax = O.Zahl(13), YMin = O.Zahl(14), YMax = O.Zahl(15);
        if (!XMin || !XMax || !YMin || !YMax) break;
        S.Rahmen(FX(*XMin), FY(*YMax), FX(static_cast<double>(*XMax) + K->Breite),
                 FY(static_cast<double>(*YMin) - K->Hoehe), kBahnfarbe);
        break;
      }
      case 11:
      case 14:
      case 17:
        if (const auto Schild = NummernschildVon(O, Sicht)) {
          Beschrifte(Schild->X, Schild->Y, Schild->Text, kNummernfarbe);
        }
        break;
      default: break;
    }
  }

  // Each teleporter's link: a line from its middle to its destination's, which
  // ends in a square.
  for (const auto& [Von, Nach] : Teleporterwege(D)) {
    const auto A = KastenVon(D[Von]), B = KastenVon(D[Nach]);
    if (!A || !B) continue;
    const double AX = FX(A->X + A->Breite / 2.0), AY = FY(A->Y - A->Hoehe / 2.0);
    const double BX = FX(B->X + B->Breite / 2.0), BY = FY(B->Y - B->Hoehe / 2.0);
    S.Linie(AX, AY, BX, BY, kWegfarbe);
    S.Punkt(Stift::Rund(BX) - 2 * Dicke, Stift::Rund(BY) - 2 * Dicke, kWegfarbe, 5 * Dicke);
  }
}

}  // namespace editor
