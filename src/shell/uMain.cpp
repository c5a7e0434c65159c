/*
 * Ties the window to the game state it plays. The constructor lends the game's run state to the
 * application, fills the window and registers the timers; the destructor takes all of this back.
 * Timer and mouse events enter through the handlers set here, and most timer handlers only forward
 * to free functions that work on Stand or on Spiel. A game tick goes through the private
 * Spieltakt, so that the NachSpieltakt hook follows it.
 */
#include "shell/uMain.h"

#include "shell/Spieltakt.h"
#include "world/Aktualisieren.h"

TForm1::TForm1(platform::Application& App, Spielstand& Stand)
    : App(App),
      Stand(Stand),
      Image1{16, 98, 500, 500, {}, 0, {}, {}, {}, {}, 0, {}, 0},
      Label2{16, 8, "MB-Anzahl"},
      lblMB{16, 24, ""},
      Label3{80, 8, "Lebenspunkte"},
      lblLebenspunkte{75, 24, ""},
      Label4{160, 8, "AnzLeben"},
      lblAnzLeben{155, 24, ""},
      Label5{216, 8, "Waffen"},
      lblWaffen{216, 24, ""},
      Label7{264, 8, "Aktuelle Waffe"},
      lblAktuelleWaffe{259, 24, ""},
      label2000{344, 8, "Unverwundbar"},
      lblUnverwundbar{347, 24, ""},
      Label6{424, 8, "Uebrige Schuesse"},
      lblUebrige{424, 24, ""},
      chMusik{16, 48, 169, 25, "nervige Hintergrundmusik", true, {}},
      MediaPlayer1(App),
      timer_run("timer_run", Stand.Timer.timer_run),
      Timer_Menue("Timer_Menue", Stand.Timer.Timer_Menue),
      tmrMG("tmrMG", Stand.Timer.tmrMG),
      tmrLaser("tmrLaser", Stand.Timer.tmrLaser),
      tmrMini("tmrMini", Stand.Timer.tmrMini),
      tmrUnverwundbar("tmrUnverwundbar", Stand.Timer.tmrUnverwundbar),
      tmrGegner("tmrGegner", Stand.Timer.tmrGegner) {
  Form1 = this;
  // The timers as the window opens, on the application's clock.
  Stand.Timer = Zeitgeber{};
  // Until App.Return in the destructor the application works with this part of Stand, so the game
  // must outlive the form.
  App.Lend(Stand.Lauf);
  Fenster.caption = "Finde den Zwirk";
  Fenster.clientWidth = 534;
  Fenster.clientHeight = 615;
  // The window holds pointers to the form's own controls, and the handlers below capture `this`. A
  // copied form would still reach into the old one, so copying is deleted in the class.
  Fenster.labels = {&Label2, &lblMB,           &Label3,    &lblLebenspunkte, &Label4,
                    &lblAnzLeben, &Label5,     &lblWaffen, &Label7,          &lblAktuelleWaffe,
                    &label2000,   &lblUnverwundbar, &Label6, &lblUebrige};
  Fenster.checkBox = &chMusik;
  Fenster.picture = &Image1;
  Image1.picture = platform::Bitmap(Image1.width, Image1.height);

  Image1.onMouseMove = [this](int X, int Y) { Image1MouseMove(X, Y); };
  Image1.onMouseDown = [this](int X, int Y) { Image1MouseDown(X, Y); };
  Image1.buttons = [this] { return MenueKnoepfe(); };
  chMusik.onClick = [this] { chMusikClick(); };
  // Bound to Spieltakt and not to timer_runTimer, which would run the tick without the trace hook.
  timer_run.OnTimer = [this] { Spieltakt(); };
  Timer_Menue.OnTimer = [this] { Timer_MenueTimer(); };
  tmrMG.OnTimer = [this] { tmrMGTimer(); };
  tmrLaser.OnTimer = [this] { tmrLaserTimer(); };
  tmrMini.OnTimer = [this] { tmrMiniTimer(); };
  tmrUnverwundbar.OnTimer = [this] { tmrUnverwundbarTimer(); };
  tmrGegner.OnTimer = [this] { tmrGegnerTimer(); };

  // The order of this list matters: it decides which of several timers due at the same time goes
  // first.
  for (platform::Timer* Timer : {&timer_run, &Timer_Menue, &tmrMG, &tmrLaser, &tmrMini,
                                 &tmrUnverwundbar, &tmrGegner}) {
    App.Clock().Add(*Timer);
  }
  App.SetMainWindow(&Fenster);
}

TForm1::~TForm1() {
  // A frame composed in the play field goes back to Puffer before the field goes.
  Puffer.Return();
  for (platform::Timer* Timer : {&timer_run, &Timer_Menue, &tmrMG, &tmrLaser, &tmrMini,
                                 &tmrUnverwundbar, &tmrGegner}) {
    App.Clock().Remove(*Timer);
  }
  App.Return(Stand.Lauf);
  App.SetMainWindow(nullptr);
  // A form made later may have taken over Form1; its pointer must stay.
  if (Form1 == this) Form1 = nullptr;
}

// The `::` is needed in these forwards: inside the class the plain name finds the member, which
// hides the free function.
void TForm1::timer_runTimer() { ::Spieltakt(Spiel); }
void TForm1::Aktualisieren() { ::Aktualisieren(Spiel); }
void TForm1::EntferneObjekt(int i) { ::EntferneObjekt(Stand, i); }
void TForm1::tmrMGTimer() { Nachladen(Stand, "mg", Stand.Timer.tmrMG); }
void TForm1::tmrLaserTimer() { Nachladen(Stand, "laser", Stand.Timer.tmrLaser); }
void TForm1::tmrMiniTimer() { Nachladen(Stand, "mini", Stand.Timer.tmrMini); }
void TForm1::tmrUnverwundbarTimer() { UnverwundbarkeitEnde(Stand); }
void TForm1::tmrGegnerTimer() { GegnerBereit(Stand); }

// The hook runs once per tick on either path: the call after the try block lies outside it, so an
// error thrown by the hook there does not run it again. The bare throw passes the tick's own error
// on unchanged.
void TForm1::Spieltakt() {
  // The trace sees every tick, also one that an error ended.
  try {
    timer_runTimer();
  } catch (...) {
    if (NachSpieltakt) NachSpieltakt();
    throw;
  }
  if (NachSpieltakt) NachSpieltakt();
}

// Resets the program's global game, even if a form is playing another Spielstand.
void SpielzustandZuruecksetzen() {
  Stand.SpielZuruecksetzen();
  Puffer = platform::Bitmap();
  for (platform::Bitmap* Bild : {&InfoBlau, &InfoMaske, &InfoRot, &ExitBlau, &ExitMaske, &ExitRot,
                                 &MapBlau, &MapMaske, &MapRot, &GameOverBild, &GameOverMaske,
                                 &WinBild, &WinMaske}) {
    *Bild = {};
  }
  // These may still point at a red picture, so they go back to the blue ones, which are empty
  // until the menu pictures are loaded again.
  InfoAktuell = &InfoBlau;
  ExitAktuell = &ExitBlau;
  MapAktuell = &MapBlau;
}
