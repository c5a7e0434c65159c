// The game tick, every 20 ms of play: the keys, the world update, the jump
// clock and the end of the game.

#include "shell/Spieltakt.h"

#include <algorithm>
#include <memory>

#include "combat/uSchuss.h"
#include "shell/Spielstand.h"
#include "shell/Welt.h"
#include "world/Aktualisieren.h"

using platform::Key;

namespace {

void Feuern(Welt& W);

// The handler of timer `T` of the game, the menu's excepted.
void Feuere(Welt& W, platform::TimerState Zeitgeber::*T) {
  Spielstand& S = W.Stand;
  if (T == &Zeitgeber::timer_run) Spieltakt(W);
  if (T == &Zeitgeber::tmrMG) Nachladen(S, "mg", S.Timer.tmrMG);
  if (T == &Zeitgeber::tmrLaser) Nachladen(S, "laser", S.Timer.tmrLaser);
  if (T == &Zeitgeber::tmrMini) Nachladen(S, "mini", S.Timer.tmrMini);
  if (T == &Zeitgeber::tmrUnverwundbar) UnverwundbarkeitEnde(S);
  if (T == &Zeitgeber::tmrGegner) GegnerBereit(S);
}

}  // namespace

bool Spielschritt(Welt& W) {
  Spielstand& S = W.Stand;
  while (!S.MenueAktiv && S.Timer.timer_run.Running()) {
    platform::TimerState Zeitgeber::*Naechster = nullptr;
    for (const Zeitgebername& T : kZeitgeber) {
      const platform::TimerState& Z = S.Timer.*T.Timer;
      if (T.Timer == &Zeitgeber::Timer_Menue) continue;  // the window's alone
      if (Z.Running() && (Naechster == nullptr || Z.due < (S.Timer.*Naechster).due)) {
        Naechster = T.Timer;
      }
    }
    platform::TimerState& Z = S.Timer.*Naechster;
    S.Lauf.now = std::max(S.Lauf.now, Z.due);
    Z.Fired(S.Lauf.now);
    Feuere(W, Naechster);
    if (Naechster == &Zeitgeber::timer_run) return true;
  }
  return false;
}

void Spieltakt(Welt& W) {
  Spielstand& S = W.Stand;
  platform::Keyboard& Tasten = S.Lauf.keys;
  const std::unique_ptr<TFigur>& Figur = S.Figur;

  // Jump: Space, T or Up, read in that order up to the first one pressed.
  const bool Springen = Tasten.Pressed(Key::Space) || Tasten.Pressed(Key::T) ||
                        Tasten.Pressed(Key::Up);
  if (Springen && Figur->Sprunggeschwindigkeit > -1.0 && Figur->Sprunggeschwindigkeit < 1.0) {
    S.Zeit = 1.0;
    Figur->Y = Figur->Y + 1;
    if (S.DeltaY == 0 || S.PlattformNr != -1) Figur->Sprunggeschwindigkeit = 17.0;
  }
  if (Tasten.Pressed(Key::Right)) {
    Figur->X = Figur->X + 10;
    Figur->SetzeRichtung(W, 2);
  }
  if (Tasten.Pressed(Key::Left)) {
    Figur->X = Figur->X - 10;
    Figur->SetzeRichtung(W, 1);
  }
  if (Tasten.Pressed(Key::Esc)) {
    // The tick goes on to its end after the menu took over.
    S.MenueAktiv = true;
    S.Schalte(S.Timer.Timer_Menue, true);
    W.Aussen.Pause(S, 250);
    S.Schalte(S.Timer.timer_run, false);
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
      Waffe.Ausrichten(W, Figur->Richtung);
    }
  }
  if (Tasten.Pressed(Key::Ctrl)) Feuern(W);

  Aktualisieren(W);
  S.Zeit = S.Zeit + 0.1;
  S.AltX = Figur->X;
  S.AltY = Figur->Y;

  if (Figur->AnzLeben <= 0) {
    S.MenueAktiv = true;
    SpieleEffekt(W, "verloren", 10);
    S.Schalte(S.Timer.Timer_Menue, true);
    W.Aussen.Pause(S, 250);
    S.Schalte(S.Timer.timer_run, false);
  }
}

namespace {

struct Schussart {
  const char* WaffenName;
  const char* BildName;
  int XRechts;  // spawn x relative to Figur.X when facing right
  int YAbstand;  // spawn y below Figur.Y
  platform::TimerState Zeitgeber::*Nachladetimer;
};

constexpr Schussart kSchussarten[] = {
    {"laser", "strahl", 280, 35, &Zeitgeber::tmrLaser},
    {"mg", "schuss", 290, 33, &Zeitgeber::tmrMG},
    {"mini", "schuss", 290, 40, &Zeitgeber::tmrMini},
};

void Feuern(Welt& W) {
  Spielstand& S = W.Stand;
  const std::unique_ptr<TFigur>& Figur = S.Figur;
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
                                            NachRechts ? 15.0 : -15.0,
                                            W.Aussen.Bilder(Art.BildName));
    S.AnzSchuesse = S.AnzSchuesse + 1;
    S.Objekte.push_back(std::move(Schuss));
    platform::TimerState& Nachladen = S.Timer.*Art.Nachladetimer;
    S.Stelle(Nachladen, Waffe->Nachladezeit);
    S.Schalte(Nachladen, true);
  }
  Waffe->Bereit = false;
  Waffe->UebrigeSchuesse = Waffe->UebrigeSchuesse - 1;
}

}  // namespace
