// The level start: run when the window opens, and again whenever the menu
// restarts a level or loads another one. Every run builds the level anew.

#include <iostream>

#include "platform/Error.h"
#include "shell/uMain.h"

void TForm1::FormCreate() {
  Stand.LevelBereit = false;
  // Whatever the previous level left is released first.
  Stand.Objekte.clear();
  Stand.GegnerListe.clear();
  try {
    App.Rng().Randomize(App.Clock().Now());
    MusikStarten();
    SpieleEffekt("start", 8);
    Stand.Gewonnen = false;
    Stand.AnzSchuesse = 0;
    Stand.Bodenhoehe = 39;
    Stand.NeuLaden = false;
    tmrUnverwundbar.SetEnabled(false);  // its 5 s period begins anew
    tmrUnverwundbar.SetEnabled(true);
    Stand.BodenLinks = 0;
    Stand.BodenRechts = 10000;
    if (Stand.MapDatei.empty()) Stand.MapDatei = "Map101.txt";
    LevelLaden();
    // The figure stands with its left edge and top on the first object.
    Stand.Figur =
        std::make_unique<TFigur>(Stand.Objekte[0]->X - 250, Stand.Objekte[0]->Y, 40, 80, 0.0);
    Puffer = platform::Bitmap(Stand.Map->Breite, Stand.Map->Hoehe);
    MenuebilderLaden();
    Stand.Zeit = 1.0;
    Stand.MenueAktiv = false;
    Timer_Menue.SetEnabled(false);
    timer_run.SetEnabled(true);
    Stand.LevelBereit = true;
  } catch (...) {
    LevelStartAbgebrochen();
    throw;
  }
  if (NachLevelstart) NachLevelstart();
}

void TForm1::MusikStarten() {
  Stand.Zufallszahl = App.Rng().Next(6) + 1;
  MediaPlayer1.fileName = "sounds/HG" + std::to_string(Stand.Zufallszahl) + ".mid";
  // A piece that cannot be opened costs the music, not the level.
  try {
    MediaPlayer1.Open();
  } catch (const platform::Error& e) {
    std::cerr << "music: " << e.what() << "; the level plays without music\n";
    return;
  }
  if (chMusik.checked) MediaPlayer1.Play();
}

void TForm1::MenuebilderLaden() {
  struct Knopf {
    const char* Name;
    platform::Bitmap& Blau;
    platform::Bitmap& Maske;
    platform::Bitmap& Rot;
    const platform::Bitmap*& Aktuell;
  };
  // Each button shows its blue picture as soon as its three pictures are in.
  for (const Knopf& K : {Knopf{"info", InfoBlau, InfoMaske, InfoRot, InfoAktuell},
                         Knopf{"exit", ExitBlau, ExitMaske, ExitRot, ExitAktuell},
                         Knopf{"map", MapBlau, MapMaske, MapRot, MapAktuell}}) {
    const std::string Stamm = std::string("bilder/") + K.Name;
    K.Blau = App.LoadPicture(Stamm + "_b.bmp");
    K.Maske = App.LoadPicture(Stamm + "_n.bmp");
    K.Rot = App.LoadPicture(Stamm + "_r.bmp");
    K.Aktuell = &K.Blau;
  }
  GameOverBild = App.LoadPicture("bilder/gameover.bmp");
  GameOverMaske = App.LoadPicture("bilder/gameover_n.bmp");
  WinBild = App.LoadPicture("bilder/win.bmp");
  WinMaske = App.LoadPicture("bilder/win_n.bmp");
}

void TForm1::LevelStartAbgebrochen() {
  // Nothing may run on a half-built level: drop it and wait in the menu, where
  // the map and exit buttons still work.
  Stand.Objekte.clear();
  Stand.GegnerListe.clear();
  Stand.Figur.reset();
  Stand.Map.reset();
  Puffer = platform::Bitmap(Image1.width, Image1.height);
  if (InfoMaske.Empty()) {
    try {
      MenuebilderLaden();
    } catch (const platform::Error&) {
      // The error box already tells of the missing file.
    }
  }
  Stand.MenueAktiv = true;
  Stand.NeuLaden = false;
  timer_run.SetEnabled(false);
  Timer_Menue.SetEnabled(true);
}
