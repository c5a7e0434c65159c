// zwirk --headless: the game on a virtual clock, driven by an input script,
// writing its trace and its last frame.

#include "shell/Headless.h"

#include <iostream>
#include <optional>

#include "platform/InputScript.h"
#include "platform/Settings.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/Programm.h"
#include "shell/Spur.h"
#include "shell/uMain.h"

int HeadlessSpielen(const Optionen& O) {
  platform::InputScript Skript;
  std::optional<platform::GameFolder> Ordner;
  std::optional<SpurZiel> Ziel;
  try {
    if (O.Eingabe) Skript = platform::LoadInputScript(*O.Eingabe);
    Ordner = platform::GameFolder::Locate(O.Ordner);
    if (O.Spur) Ziel.emplace(*O.Spur);
  } catch (const platform::Error& e) {
    std::cerr << "zwirk: " << e.what() << '\n';
    return 2;
  }

  platform::HeadlessBackend Backend(std::move(Skript.events), O.Bis);
  platform::Application App(Backend, *Ordner);
  // Pad lines go through the default layout, so that a script plays the same
  // everywhere, unless a settings file is named.
  if (O.Einstellungen) {
    App.SetPadLayout(platform::SettingsFile::Load(*O.Einstellungen, std::cerr).Values().pad);
  }
  App.Rng().SetFixedSeed(O.Saat ? O.Saat : Skript.seed);
  int Status = 0;
  Spielen(App, O.Level.value_or(Skript.level.value_or("")), Ziel ? &Ziel->Strom() : nullptr,
          [&](TForm1& Form) {
            if (!O.Bild) return;
            try {
              Form.Image1.picture.Save(*O.Bild);
            } catch (const platform::Error& e) {
              std::cerr << "zwirk: " << e.what() << '\n';
              Status = 2;
            }
          });
  return Status;
}
