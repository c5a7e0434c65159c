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

// Draws a variant 1..k of an effect stem and has it played.
void SpieleEffekt(Welt& W, const std::string& Stamm, int Varianten);

// The reload timer of the weapons named `WaffenName`: makes them ready again,
// in hand or not, and switches itself off.
void Nachladen(Spielstand& S, const char* WaffenName, platform::TimerState& Timer);
// The 5 s clock ends the figure's invulnerability.
void UnverwundbarkeitEnde(Spielstand& S);
// The 1 s clock makes every shooter ready.
void GegnerBereit(Spielstand& S);
