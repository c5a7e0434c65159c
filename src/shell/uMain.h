#pragma once
// The game's one window, TForm1, with its controls, timers and handlers, and
// the game it plays: a Spielstand, by default the program's one game `Stand`,
// whose parts the names below reach.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/uFigur.h"
#include "combat/uGegner.h"
#include "objects/uMap.h"
#include "objects/uNichtLebende.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/FrameBuffer.h"
#include "platform/Scheduler.h"
#include "shell/Spielstand.h"
#include "shell/Welt.h"
#include "world/Aktualisieren.h"
#include "world/Hintergrundzeilen.h"

// The program's game: the one the window plays.
inline Spielstand Stand;

class TForm1 : public Umwelt {
 public:
  // The form plays the game `Stand`; while it lives, the application's clock,
  // keys and random stream are those of that game.
  explicit TForm1(platform::Application& App, Spielstand& Stand = ::Stand);
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  platform::Application& App;
  Spielstand& Stand;
  // The game as a tick works on it: the state and this form as its outside.
  Welt Spiel{Stand, *this};

  // The window, 534 x 615, and its controls.
  platform::Window Fenster;
  platform::PictureArea Image1;
  platform::Label Label2, lblMB, Label3, lblLebenspunkte, Label4, lblAnzLeben, Label5, lblWaffen,
      Label7, lblAktuelleWaffe, label2000, lblUnverwundbar, Label6, lblUebrige;
  platform::CheckBox chMusik;
  platform::MidiPlayer MediaPlayer1;

  // The seven timers, in the order that decides ties; they keep their state in
  // the game's.
  platform::Timer timer_run;
  platform::Timer Timer_Menue;
  platform::Timer tmrMG;
  platform::Timer tmrLaser;
  platform::Timer tmrMini;
  platform::Timer tmrUnverwundbar;
  platform::Timer tmrGegner;

  // Level start: builds the level named by MapDatei and starts play.
  void FormCreate();
  // The level file: background, objects and enemies. When `Zeilen` is given it
  // learns the level line of every object and enemy (for the level check).
  // When `Inhalt` is given, those are the file's bytes (a level being edited),
  // and MapDatei only names it.
  struct Levelzeilen {
    std::vector<int> Objekte;
    std::vector<int> Gegner;
  };
  void LevelLaden(Levelzeilen* Zeilen = nullptr, const std::string* Inhalt = nullptr);

  // The game tick and the menu tick.
  void timer_runTimer();
  void Timer_MenueTimer();
  // Reload timers of the three weapons.
  void tmrMGTimer();
  void tmrLaserTimer();
  void tmrMiniTimer();
  void tmrUnverwundbarTimer();
  void tmrGegnerTimer();
  void Image1MouseMove(int X, int Y);
  void Image1MouseDown(int X, int Y);
  // The menu's buttons where a click hits them, while the menu is open.
  std::vector<platform::HitArea> MenueKnoepfe() const;
  void chMusikClick();

  // The world update and the two frames.
  void Aktualisieren();
  void ZeichneSpiel();
  // The game frame as ZeichneSpiel composes it, into Ziel; with Zeilen, rows of
  // Ziel that still hold the background's colour are not copied again.
  void ZeichneSzene(platform::Bitmap& Ziel, Hintergrundzeilen* Zeilen = nullptr);
  void ZeichneMenue();
  void ZeichneMaskiert(const platform::Bitmap& Bild, const platform::Bitmap& Maske, int x, int y,
                       int w, int h);
  // The whole level, as a level start leaves it, into `Ziel`, whose top-left
  // pixel shows the world point (LinksX, ObenY): the background as the view
  // shows it at each place (from y 500 down to 0), every object and enemy.
  void ZeichneLevel(platform::Bitmap& Ziel, int LinksX, int ObenY);
  void EntferneObjekt(int i);

  // The info sequence of the menu.
  void Infosequenz();
  // Draws a variant 1..k of an effect stem and plays "sounds/STEM<n>.wav".
  void SpieleEffekt(const std::string& Stamm, int Varianten);

  // Runs after every game tick, finished or ended by an error (the trace).
  std::function<void()> NachSpieltakt;
  // Runs after every level start that built its level (the campaign).
  std::function<void()> NachLevelstart;
  // The levels the map button offers to choose (the window's level chooser),
  // and the one it points at first; without it the map box only asks for a name.
  struct Levelauswahl {
    std::vector<platform::Choice> Levels;
    int Gewaehlt = 0;
  };
  std::function<Levelauswahl()> Levelwahl;

  // What the game asks of its window: pictures from the game folder (read
  // again at every change, so that a picture changed on disk shows), sounds,
  // pauses of the one thread, the labels and the play field.
  Sprite Bilder(const std::string& BildName) override;
  void Effekt(const std::string& Stamm, int Nummer) override;
  void Pause(Spielstand& S, int Ms) override;
  void Beschriften(const Spielstand& S) override;
  void Zeichnen(const Spielstand& S) override;

 private:
  void ZeichneHintergrund(platform::Bitmap& Ziel, std::int64_t SichtX,
                          Hintergrundzeilen* Zeilen = nullptr);
  void ZeichneObjekte(platform::Bitmap& Ziel, Hintergrundzeilen* Zeilen = nullptr);
  void ZeichneFigur(platform::Bitmap& Ziel, int WaffeX, Hintergrundzeilen* Zeilen = nullptr);
  void ZeichneUngestreckt(const platform::Bitmap& Bild, const platform::Bitmap& Maske, int x,
                          int y);
  void Darstellen();
  void MusikStarten();
  void MenuebilderLaden();
  void LevelStartAbgebrochen();
  void Spieltakt();

  // What the menu frame last showed, so that an unchanged frame is not composed
  // again at every 1 ms menu tick.
  std::string MenueSchluessel_;
  std::uint64_t MenueVersion_ = 0;
  // The play field's picture as the last game frame left it.
  Hintergrundzeilen Hintergrund_;
  std::uint64_t SpielVersion_ = 0;
};

// The form that was made last, and the parts of the program's game by name.
inline TForm1* Form1 = nullptr;
inline std::shared_ptr<const TMap>& Map = Stand.Map;
inline std::unique_ptr<TFigur>& Figur = Stand.Figur;
inline std::vector<std::unique_ptr<TNichtLebende>>& Objekte = Stand.Objekte;
inline std::vector<std::unique_ptr<TGegner>>& GegnerListe = Stand.GegnerListe;
inline bool& MenueAktiv = Stand.MenueAktiv;
inline bool& NeuLaden = Stand.NeuLaden;
inline bool& Gewonnen = Stand.Gewonnen;
inline double& Zeit = Stand.Zeit;
inline int& Weltboden = Stand.Weltboden;
inline int& DeltaX = Stand.DeltaX;
inline int& DeltaY = Stand.DeltaY;
inline int& AltX = Stand.AltX;
inline int& AltY = Stand.AltY;
inline int& Zufallszahl = Stand.Zufallszahl;
inline int& AnzSchuesse = Stand.AnzSchuesse;
inline std::string& MapDatei = Stand.MapDatei;
inline int& Bodenhoehe = Stand.Bodenhoehe;
inline int& BodenLinks = Stand.BodenLinks;
inline int& BodenRechts = Stand.BodenRechts;
inline int& PlattformNr = Stand.PlattformNr;
inline bool& LevelBereit = Stand.LevelBereit;

// What the window shows beside the game: the frame it composes, and the menu's
// pictures.
inline platform::FrameBuffer Puffer;

inline platform::Bitmap InfoBlau, InfoMaske, InfoRot;
inline platform::Bitmap ExitBlau, ExitMaske, ExitRot;
inline platform::Bitmap MapBlau, MapMaske, MapRot;
inline platform::Bitmap GameOverBild, GameOverMaske, WinBild, WinMaske;
inline const platform::Bitmap* InfoAktuell = &InfoBlau;
inline const platform::Bitmap* ExitAktuell = &ExitBlau;
inline const platform::Bitmap* MapAktuell = &MapBlau;

// The program's game and the window's pictures back to their values at program
// start (the clock, the keys and the random stream stay).
void SpielzustandZuruecksetzen();
