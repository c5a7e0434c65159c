#pragma once
// The game tick and what runs beside it on the form's timers, as functions of
// the game they are given.

#include <string>

#include "platform/Scheduler.h"

struct Spielstand;
struct Welt;

// The game tick, every 20 ms of play: the keys, the world update, the jump
// clock and the end of the game.
void Spieltakt(Welt& W);

// Plays `W` without a window, on the clock of its state, up to and including
// its next game tick: the timers fire as in the window, the earliest first, at
// equal times in the form's order. It stops right after the tick, where the
// trace writes its line; timers due at the same time follow in the next step
// (keys changed in between make no difference to them). Nothing runs, and the
// answer is false, when no game tick is to come: the menu is open (the game was
// won, lost or left) or the game tick is off. An error of a handler is thrown.
bool Spielschritt(Welt& W);

// Draws a variant 1..k of an effect stem and has it played.
void SpieleEffekt(Welt& W, const std::string& Stamm, int Varianten);

// The reload timer of the weapons named `WaffenName`: makes them ready again,
// in hand or not, and switches itself off.
void Nachladen(Spielstand& S, const char* WaffenName, platform::TimerState& Timer);
// The 5 s clock ends the figure's invulnerability.
void UnverwundbarkeitEnde(Spielstand& S);
// The 1 s clock makes every shooter ready.
void GegnerBereit(Spielstand& S);
