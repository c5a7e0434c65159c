// The window's form as the outside of its game: pictures from the game folder,
// sounds through the application, pauses of the one thread, the labels and the
// play field. And the game's operations called on the window's game by name.

#include "combat/uFigur.h"
#include "combat/uGegner.h"
#include "objects/Bilder.h"
#include "objects/uNichtLebende.h"
#include "shell/uMain.h"

Sprite TForm1::Bilder(const std::string& BildName) {
  return LadeSprite(App.Pictures(), BildName);
}

void TForm1::Effekt(const std::string& Stamm, int Nummer) {
  App.PlaySound("sounds/" + Stamm + std::to_string(Nummer) + ".wav");
}

// The application's clock is the game's while the form lives.
void TForm1::Pause(Spielstand&, int Ms) { App.Sleep(Ms); }

void TForm1::Beschriften(const Spielstand& S) {
  const TFigur& Figur = *S.Figur;
  lblMB.caption = std::to_string(Figur.MBAnzahl);
  lblLebenspunkte.caption = std::to_string(Figur.Lebenspunkte);
  lblAnzLeben.caption = std::to_string(Figur.AnzLeben);
  // "Waffen" shows every shot in flight, enemies' included, once a weapon is carried.
  lblWaffen.caption = Figur.Waffen.empty() ? "" : std::to_string(S.AnzSchuesse);
  if (Figur.AktuelleWaffe != nullptr) {
    lblAktuelleWaffe.caption = Figur.AktuelleWaffe->WaffenName;
    lblUebrige.caption = std::to_string(Figur.AktuelleWaffe->UebrigeSchuesse);
  }
  lblUnverwundbar.caption = Figur.Unverwundbar ? "True" : "False";
}

// The form's ticks work on its own game, which the frame shows.
void TForm1::Zeichnen(const Spielstand&) { ZeichneSpiel(); }

void TNichtLebende::Beruehrt(TFigur& Figur) { Beruehrt(Form1->Spiel, Figur); }
void TFigur::SetzeRichtung(int NeueRichtung) { SetzeRichtung(Form1->Spiel, NeueRichtung); }
void TFigur::Verwunden(int N) { Verwunden(Form1->Stand, N); }
void TFigur::LebenVerlieren() { LebenVerlieren(Form1->Stand); }
void TWaffe::Ausrichten(int Richtung) { Ausrichten(Form1->Spiel, Richtung); }
void TGegner::Bewegen() { Bewegen(Form1->Spiel); }
