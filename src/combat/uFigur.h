#pragma once
// TFigur: the player's figure. Its X is the left edge of the 500 px view; the
// figure itself stands 250 px to the right of it.

#include <memory>
#include <string>
#include <vector>

#include "combat/uWaffe.h"
#include "objects/uLebende.h"

struct Spielstand;
struct Welt;

class TFigur : public TLebende {
 public:
  TFigur(int X, int Y, int Breite, int Hoehe, double Sprunggeschwindigkeit);
  // A copy carries copies of the weapons, the one in hand in hand.
  TFigur(const TFigur& Quelle);
  TFigur& operator=(const TFigur& Quelle);

  std::vector<int> Schluessel;                  // key numbers in pick-up order
  std::vector<std::unique_ptr<TWaffe>> Waffen;  // weapons in pick-up order
  bool Unverwundbar = false;
  int AnzLeben = 3;
  int MBAnzahl = 0;
  TWaffe* AktuelleWaffe = nullptr;  // one of Waffen, or none
  int Richtung = 0;                 // 0 before the first turn, 1 left, 2 right

  int Links() const override { return X + 250; }
  const char* Klasse() const override { return "TFigur"; }

  // The carried weapon of that name, or none.
  TWaffe* FindeWaffe(const std::string& WaffenName) const;

  // Turns to facing 1 (left) or 2 (right), loading pictures only on a change.
  void SetzeRichtung(Welt& W, int NeueRichtung);
  // Takes N points of damage; one point left makes the figure invulnerable.
  void Verwunden(Spielstand& S, int N);
  // Loses a life and goes back to the last active checkpoint or start marker.
  void LebenVerlieren(Spielstand& S);

  // The same three in the game of the window.
  void SetzeRichtung(int NeueRichtung);
  void Verwunden(int N);
  void LebenVerlieren();
};
