/*
 * Turns a loaded level into one bitmap, and that bitmap into a thumbnail. Both entry points that
 * start from a level name set up a backend, an application and a form, let the form load the
 * level, then pass it to the overload taking a TForm1, which measures the extent and draws. One
 * works on the global game state, the other on a Spielstand of its own.
 */
#include "shell/Levelbild.h"

#include <algorithm>
#include <limits>

#include "platform/Error.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/uMain.h"

namespace {

// The game's state, reset when the picture is made or has failed.
struct Aufgeraeumt {
  Aufgeraeumt() { SpielzustandZuruecksetzen(); }
  ~Aufgeraeumt() { SpielzustandZuruecksetzen(); }
  Aufgeraeumt(const Aufgeraeumt&) = delete;
  Aufgeraeumt& operator=(const Aufgeraeumt&) = delete;
};

}  // namespace

Levelbild ZeichneLevelbild(const platform::GameFolder& Ordner, const std::string& Datei,
                           const std::string& Bytes) {
  platform::HeadlessBackend Backend({}, 0);
  Backend.SetEchoMessages(false);
  platform::Application App(Backend, Ordner);
  // Declared before Form and so destroyed after it: the closing reset runs once the form is gone,
  // even when loading throws.
  Aufgeraeumt Zustand;
  MapDatei = Datei;
  TForm1 Form(App);
  Form.LevelLaden(nullptr, &Bytes);
  return ZeichneLevelbild(Form);
}

Levelbild ZeichneLevelbild(TForm1& Form) {
  const Spielstand& S = Form.Stand;
  const std::string& Datei = S.MapDatei;
  // Every object and enemy, and the play field from y 0 to 500 that the view shows.
  constexpr long long kGross = std::numeric_limits<long long>::max();
  // World y grows upwards and Y is an object's top edge. Starting from 500 and 0 keeps the height
  // at 500 or more, so the division below never meets zero.
  long long Links = kGross, Rechts = -kGross, Oben = 500, Unten = 0;
  const auto Umfasse = [&](const TMap& Ding) {
    Links = std::min<long long>(Links, Ding.X);
    Rechts = std::max<long long>(Rechts, static_cast<long long>(Ding.X) + Ding.Breite);
    Oben = std::max<long long>(Oben, Ding.Y);
    Unten = std::min<long long>(Unten, static_cast<long long>(Ding.Y) - Ding.Hoehe);
  };
  for (const auto& Objekt : S.Objekte) Umfasse(*Objekt);
  for (const auto& Gegner : S.GegnerListe) Umfasse(*Gegner);
  if (Links > Rechts) Links = 0, Rechts = S.Map->Breite;
  const long long Breite = std::max(1LL, Rechts - Links), Hoehe = Oben - Unten;
  // Dividing avoids an overflowing product: at height 500 the widest level is 67108864 / 500 =
  // 134217 columns. Passing also means both sides fit an int.
  if (Breite > kMaxLevelbildpunkte / Hoehe) {
    throw platform::Error(Datei + ": the level spans " + std::to_string(Breite) + " x " +
                          std::to_string(Hoehe) +
                          " pixels, more than its picture may hold");
  }
  Levelbild Bild{platform::Bitmap(static_cast<int>(Breite), static_cast<int>(Hoehe)),
                 static_cast<int>(Links), static_cast<int>(Oben)};
  Form.ZeichneLevel(Bild.Bild, Bild.LinksX, Bild.ObenY);
  return Bild;
}

platform::Bitmap Levelvorschau(const platform::GameFolder& Ordner, const std::string& Datei,
                               int Breite, int Hoehe) {
  // A form made here becomes the form the game's objects speak to while it
  // lives: the program's form is theirs again afterwards.
  struct FormZurueck {
    // Read before the new form exists and restored after it is destroyed, also on an exception.
    TForm1* Form = Form1;
    ~FormZurueck() { Form1 = Form; }
  } Zurueck;
  platform::HeadlessBackend Backend({}, 0);
  Backend.SetEchoMessages(false);
  platform::Application App(Backend, Ordner);
  Spielstand S;
  S.MapDatei = Datei;
  Levelbild Bild;
  {
    TForm1 Form(App, S);
    Form.LevelLaden();
    Bild = ZeichneLevelbild(Form);
  }
  const int W = Bild.Bild.Width(), H = Bild.Bild.Height();
  const double Massstab = std::min(static_cast<double>(Breite) / W, static_cast<double>(Hoehe) / H);
  // The smaller ratio keeps the proportions: 4000 x 500 into 200 x 100 gives 200 x 25. The clamp
  // keeps a very long level at least one pixel high.
  platform::Bitmap Klein(std::clamp(static_cast<int>(W * Massstab), 1, Breite),
                         std::clamp(static_cast<int>(H * Massstab), 1, Hoehe));
  platform::StretchBlit(Klein, 0, 0, Klein.Width(), Klein.Height(), Bild.Bild, 0, 0, W, H,
                        platform::RasterOp::Copy);
  return Klein;
}
