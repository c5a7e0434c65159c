#pragma once
// Small helpers for tests that set up a moment of play by hand: the figure
// standing still, objects put straight into Objekte, level lines by type, and
// the pixels of the fixture background.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "shell/uMain.h"

// The figure standing still with its left edge at world x `Links` and its top
// at `Y` (119: on the level-start ground), as after many quiet ticks: the jump
// clock at 0.1, no speed, no movement over the last tick, the start ground.
inline void Hinstellen(int Links, int Y = 119) {
  Figur->X = Links - 250;
  Figur->Y = Y;
  Figur->Sprunggeschwindigkeit = 0.0;
  Zeit = 0.1;
  AltX = Figur->X;
  AltY = Figur->Y;
  DeltaX = 0;
  DeltaY = 0;
  Bodenhoehe = 39;
  BodenLinks = 0;
  BodenRechts = 10000;
  PlattformNr = 0;
}

// Appends an object to Objekte and returns it.
template <typename T, typename... Args>
T& Dazu(Args&&... args) {
  auto Objekt = std::make_unique<T>(std::forward<Args>(args)...);
  T& Ref = *Objekt;
  Objekte.push_back(std::move(Objekt));
  return Ref;
}

// The index of an object in Objekte, or -1.
inline int IndexVon(const TNichtLebende& Objekt) {
  for (std::size_t i = 0; i < Objekte.size(); ++i) {
    if (Objekte[i].get() == &Objekt) return static_cast<int>(i);
  }
  return -1;
}

// Level lines by type, with every field the type reads.
inline std::string StartZeile(int X, int Y) {
  return "1," + std::to_string(X) + "," + std::to_string(Y) + ",40,1,40,1,,,start,";
}
inline std::string ZwirkZeile(int X, int Y, int Punkte) {
  return "3," + std::to_string(X) + "," + std::to_string(Y) + ",20,1,20,1," +
         std::to_string(Punkte) + ",,ammo,";
}
inline std::string PlattformZeile(int X, int Y, int Nr, int XMin, int XMax, int XG,
                                  int Breite = 100) {
  return "2," + std::to_string(X) + "," + std::to_string(Y) + "," + std::to_string(Breite) +
         ",1,40,1,,false,block," + std::to_string(Nr) + "," + std::to_string(XMin) + "," +
         std::to_string(XMax) + ",-10000,10000," + std::to_string(XG) + ",0,";
}
inline std::string HindernissZeile(int X, int Y, int Nr, int Breite = 100) {
  return "7," + std::to_string(X) + "," + std::to_string(Y) + "," + std::to_string(Breite) +
         ",1,40,1,,false,block," + std::to_string(Nr) + ",";
}

// A pixel of the fixture background "hg" (1000 x 500), column x and row y.
inline std::uint32_t HgPixel(int x, int y) {
  return 0x100000u | static_cast<std::uint32_t>(x << 8) | static_cast<std::uint32_t>(y & 0xFF);
}
