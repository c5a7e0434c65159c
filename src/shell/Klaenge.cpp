// Sound effects and the music check box. Every effect exists in numbered
// variants, one drawn at random each time it plays.

#include "shell/uMain.h"

void TForm1::SpieleEffekt(const std::string& Stamm, int Varianten) {
  Zufallszahl = App.Rng().Next(Varianten) + 1;
  App.PlaySound("sounds/" + Stamm + std::to_string(Zufallszahl) + ".wav");
}

void TForm1::chMusikClick() {
  if (chMusik.checked) {
    MediaPlayer1.Play();  // continues where it stopped, or from the start after the end
  } else {
    MediaPlayer1.Stop();
  }
}
