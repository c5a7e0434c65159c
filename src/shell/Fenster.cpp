// zwirk: the game in its window on the desktop.

#include <iostream>
#include <optional>

#include "platform/InputScript.h"
#include "platform/sdl/SdlBackend.h"
#include "shell/Headless.h"
#include "shell/Programm.h"
#include "shell/uMain.h"

int FensterSpielen(const Optionen& O) {
  if (!platform::DisplayAvailable()) {
    std::cerr << "zwirk: there is no display to open the window on (DISPLAY is not set).\n"
                 "Play on a desktop, or run the game without a window:\n"
                 "  zwirk --headless --trace - --until 5000\n";
    return 2;
  }
  std::optional<platform::GameFolder> Ordner;
  platform::InputScript Wiedergabe;
  try {
    Ordner = platform::GameFolder::Locate(O.Ordner);
    if (O.Wiedergabe) Wiedergabe = platform::LoadInputScript(*O.Wiedergabe);
  } catch (const platform::Error& e) {
    std::cerr << "zwirk: " << e.what() << '\n';
    return 2;
  }
  platform::SdlOptions Einstellungen;
  Einstellungen.gameFolder = Ordner->Root();
  Einstellungen.soundfont = O.Soundfont;
  Einstellungen.replaying = O.Wiedergabe.has_value();
  Einstellungen.replay = std::move(Wiedergabe.events);
  std::optional<platform::SdlBackend> Backend;
  try {
    Backend.emplace(Einstellungen);
  } catch (const platform::Error& e) {
    std::cerr << "zwirk: " << e.what() << '\n';
    return 2;
  }
  platform::Application App(*Backend, *Ordner);
  App.Rng().SetFixedSeed(O.Saat ? O.Saat : Wiedergabe.seed);
  SpielzustandZuruecksetzen();
  MapDatei = O.Level.value_or(Wiedergabe.level.value_or(""));
  {
    TForm1 Form(App);
    Programmlauf(App, Form);
    SpielzustandZuruecksetzen();
  }
  return 0;
}
