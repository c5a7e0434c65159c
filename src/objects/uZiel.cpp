#include "objects/uZiel.h"

#include "shell/uMain.h"

void TZiel::Beruehrt(TFigur&) {
  Form1->SpieleEffekt("sieg", 10);
  Gewonnen = true;
  MenueAktiv = true;
  Form1->Timer_Menue.SetEnabled(true);
  Form1->timer_run.SetEnabled(false);
}
