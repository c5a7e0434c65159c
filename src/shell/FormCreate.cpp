// The level start: run when the window opens, and again whenever the menu
// restarts a level or loads another one. Every run builds the level anew.

#include <iostream>

#include "platform/Error.h"
#include "shell/uMain.h"

void TForm1::FormCreate() {
  LevelBereit = false;
  // Whatever the previous level left is released first.
  Objekte.clear();
  GegnerListe.clear();
  try {
    App.Rng().Randomize(App.Clock().Now());
    MusikStarten();
    SpieleEffekt("start", 8);
    Gewonnen = false;
    AnzSchuesse = 0;
    Bodenhoehe = 39;
    NeuLaden = false;
    tmrUnverwundbar.SetEnabled(false);  // its 5 s period begins anew
    tmrUnverwundbar.SetEnabled(true);
    BodenLinks = 0;
    BodenRechts = 10000;
    if (MapDatei.empty()) MapDatei = "Map101.txt";
    LevelLaden();
    // The figure stands with its left edge and top on the first object.
    Figur = std::make_unique<TFigur>(Objekte[0]->X - 250, Objekte[0]->Y, 40, 80, 0.0);
    Puffer = platform::Bitmap(Map->Breite, Map->Hoehe);
    MenuebilderLaden();
    Zeit = 1.0;
    MenueAktiv = false;
    Timer_Menue.SetEnabled(false);
    timer_run.SetEnabled(true);
    LevelBereit = true;
  } catch (...) {
    LevelStartAbgebrochen();
    throw;
  }
}

void TForm1::MusikStarten() {
  Zufallszahl = App.Rng().Next(6) + 1;
  MediaPlayer1.fileName = "sounds/HG" + std::to_string(Zufallszahl) + ".mid";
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
  InfoBlau = App.LoadPicture("bilder/info_b.bmp");
  InfoMaske = App.LoadPicture("bilder/info_n.bmp");
  InfoRot = App.LoadPicture("bilder/info_r.bmp");
  InfoAktuell = &InfoBlau;
  ExitBlau = App.LoadPicture("bilder/exit_b.bmp");
  ExitMaske = App.LoadPicture("bilder/exit_n.bmp");
  ExitRot = App.LoadPicture("bilder/exit_r.bmp");
  ExitAktuell = &ExitBlau;
  MapBlau = App.LoadPicture("bilder/map_b.bmp");
  MapMaske = App.LoadPicture("bilder/map_n.bmp");
  MapRot = App.LoadPicture("bilder/map_r.bmp");
  MapAktuell = &MapBlau;
  GameOverBild = App.LoadPicture("bilder/gameover.bmp");
  GameOverMaske = App.LoadPicture("bilder/gameover_n.bmp");
  WinBild = App.LoadPicture("bilder/win.bmp");
  WinMaske = App.LoadPicture("bilder/win_n.bmp");
}

void TForm1::LevelStartAbgebrochen() {
  // Nothing may run on a half-built level: drop it and wait in the menu, where
  // the map and exit buttons still work.
  Objekte.clear();
  GegnerListe.clear();
  Figur.reset();
  Map.reset();
  Puffer = platform::Bitmap(Image1.width, Image1.height);
  if (InfoMaske.Empty()) {
    try {
      MenuebilderLaden();
    } catch (const platform::Error&) {
      // The error box already tells of the missing file.
    }
  }
  MenueAktiv = true;
  NeuLaden = false;
  timer_run.SetEnabled(false);
  Timer_Menue.SetEnabled(true);
}
