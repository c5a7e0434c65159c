// Sound effects and the music check box. Every effect exists in numbered
// variants, one drawn at random each time it plays.

#include "shell/Spieltakt.h"
#include "shell/uMain.h"

void SpieleEffekt(Welt& W, const std::string& Stamm, int Varianten) {
  W.Stand.Zufallszahl = W.Stand.Lauf.random.Next(Varianten) + 1;
  W.Aussen.Effekt(Stamm, W.Stand.Zufallszahl);
}

void TForm1::SpieleEffekt(const std::string& Stamm, int Varianten) {
  ::SpieleEffekt(Spiel, Stamm, Varianten);
}

void TForm1::chMusikClick() {
  if (chMusik.checked) {
    MediaPlayer1.Play();  // continues where it stopped, or from the start after the end
  } else {
    MediaPlayer1.Stop();
  }
}
