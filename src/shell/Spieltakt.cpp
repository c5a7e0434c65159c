// The game tick, every 20 ms of play: the keys, the world update, the jump
// clock and the end of the game.

#include <memory>

#include "combat/uSchuss.h"
#include "shell/uMain.h"

using platform::Key;

void TForm1::timer_runTimer() {
  platform::Keyboard& Tasten = App.Keys();

  // Jump: Space, T or Up, read in that order up to the first one pressed.
  const bool Springen = Tasten.Pressed(Key::Space) || Tasten.Pressed(Key::T) ||
                        Tasten.Pressed(Key::Up);
  if (Springen && Figur->Sprunggeschwindigkeit > -1.0 && Figur->Sprunggeschwindigkeit < 1.0) {
    Zeit = 1.0;
    Figur->Y = Figur->Y + 1;
    if (DeltaY == 0 || PlattformNr != -1) Figur->Sprunggeschwindigkeit = 17.0;
  }
  if (Tasten.Pressed(Key::Right)) {
    Figur->X = Figur->X + 10;
    Figur->SetzeRichtung(2);
  }
  if (Tasten.Pressed(Key::Left)) {
    Figur->X = Figur->X - 10;
    Figur->SetzeRichtung(1);
  }
  if (Tasten.Pressed(Key::Esc)) {
    // The tick goes on to its end after the menu took over.
    MenueAktiv = true;
    Timer_Menue.SetEnabled(true);
    App.Sleep(250);
    timer_run.SetEnabled(false);
  }
  if (Tasten.Pressed(Key::D1)) Figur->AktuelleWaffe = nullptr;
  const std::pair<Key, const char*> Waffentasten[] = {
      {Key::D2, "mg"}, {Key::D3, "laser"}, {Key::D4, "mini"}};
  for (const auto& [Taste, Name] : Waffentasten) {
    if (!Tasten.Pressed(Taste)) continue;
    for (std::size_t i = 0; i < Figur->Waffen.size(); ++i) {
      TWaffe& Waffe = *Figur->Waffen[i];
      if (Waffe.WaffenName != Name) continue;
      Figur->AktuelleWaffe = &Waffe;
      Waffe.Ausrichten(Figur->Richtung);
    }
  }
  if (Tasten.Pressed(Key::Ctrl)) Feuern();

  Aktualisieren();
  Zeit = Zeit + 0.1;
  AltX = Figur->X;
  AltY = Figur->Y;

  if (Figur->AnzLeben <= 0) {
    MenueAktiv = true;
    SpieleEffekt("verloren", 10);
    Timer_Menue.SetEnabled(true);
    App.Sleep(250);
    timer_run.SetEnabled(false);
  }
}

namespace {

struct Schussart {
  const char* WaffenName;
  const char* BildName;
  int XRechts;  // spawn x relative to Figur.X when facing right
  int YAbstand;  // spawn y below Figur.Y
  platform::Timer TForm1::*Nachladetimer;
};

constexpr Schussart kSchussarten[] = {
    {"laser", "strahl", 280, 35, &TForm1::tmrLaser},
    {"mg", "schuss", 290, 33, &TForm1::tmrMG},
    {"mini", "schuss", 290, 40, &TForm1::tmrMini},
};

}  // namespace

void TForm1::Feuern() {
  TWaffe* Waffe = Figur->AktuelleWaffe;
  if (Waffe == nullptr || !Waffe->Bereit || Waffe->UebrigeSchuesse <= 0) return;
  for (const Schussart& Art : kSchussarten) {
    if (Waffe->WaffenName != Art.WaffenName) continue;
    const bool NachRechts = Figur->Richtung == 2;
    // Facing left, or never turned yet, the shot leaves to the left.
    // The shot is made before it is counted: a missing shot picture leaves
    // neither an empty entry in Objekte nor a phantom in the count.
    auto Schuss = std::make_unique<TSchuss>(Figur->X + (NachRechts ? Art.XRechts : 180),
                                            Figur->Y - Art.YAbstand, 56, 6, Waffe->Schaden,
                                            NachRechts ? 15.0 : -15.0, Art.BildName);
    AnzSchuesse = AnzSchuesse + 1;
    Objekte.push_back(std::move(Schuss));
    platform::Timer& Nachladen = this->*Art.Nachladetimer;
    Nachladen.SetInterval(Waffe->Nachladezeit);
    Nachladen.SetEnabled(true);
  }
  Waffe->Bereit = false;
  Waffe->UebrigeSchuesse = Waffe->UebrigeSchuesse - 1;
}
