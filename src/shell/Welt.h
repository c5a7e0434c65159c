#pragma once
// What a game tick works on: the state it is given, and the outside it asks
// for pictures, sounds, pauses and the frame. The window's game answers with
// its files, speakers and play field; a search answers from pictures loaded
// once, silently, and draws nothing. A tick touches nothing else.

#include <string>

#include "objects/Bilder.h"

struct Spielstand;

class Umwelt {
 public:
  virtual ~Umwelt() = default;
  // A picture with its mask. Throws platform::Error as a load does.
  virtual Sprite Bilder(const std::string& BildName) = 0;
  // Variant `Nummer` of the effect "sounds/STAMM<Nummer>.wav" starts.
  virtual void Effekt(const std::string& Stamm, int Nummer) = 0;
  // The one thread pauses for `Ms`: the clock of `S` moves on, keys may change.
  virtual void Pause(Spielstand& S, int Ms) = 0;
  // The labels show the state as the world update begins.
  virtual void Beschriften(const Spielstand& S) = 0;
  // The game frame, in the middle of the world update.
  virtual void Zeichnen(const Spielstand& S) = 0;
};

struct Welt {
  Spielstand& Stand;
  Umwelt& Aussen;
};
