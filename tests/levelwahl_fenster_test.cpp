// The level chooser in the window (SDL's dummy driver): opened by the map
// button, a level is chosen by the arrow keys and Return, by a click on it, or
// by a virtual pad's d-pad and A; the game gets the level's name as the answer
// of the map box, as if typed. With ZWIRK_TEST_PICTURES set, the chooser is
// saved there at 1x and 3x as PNG pictures, to look at.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kampagne/Kampagnenfenster.h"
#include "platform/Application.h"
#include "platform/Png.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlWindowPainter.h"
#include "shell/Programm.h"
#include "shell/uMain.h"
#include "support/SdlHilfen.h"
#include "support/Kampagnenlevel.h"
#include "support/Testspiel.h"

namespace {

namespace fs = std::filesystem;
using platform::InputEvent;

// A pad with every button of SDL's game controller.
class Pad {
 public:
  Pad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Zwirk chooser pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device >= 0) joystick_ = SDL_JoystickOpen(device);
  }
  ~Pad() {
    if (joystick_ == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
      if (SDL_JoystickGetDeviceInstanceID(device) == id) SDL_JoystickDetachVirtual(device);
    }
  }
  Pad(const Pad&) = delete;
  Pad& operator=(const Pad&) = delete;
  void Press(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
};

enum class Weg { Tasten, Maus, Pad };

struct Ergebnis {
  std::string Level;
  std::string Gesehen;  // the input events the game applied
};

// The game on Map101 in the window: Esc, the map button, then `Waehlen`.
Ergebnis Waehle(Weg W, int Faktor, const std::string& Bildname) {
  UseDummyDrivers();
  TestSpielordner Spieler;
  const platform::GameFolder Ordner(ZWIRK_GAME_DIR, Spieler.Pfad());
  platform::SdlOptions Optionen;
  Optionen.gameFolder = ZWIRK_GAME_DIR;
  Optionen.windowSize = std::make_pair(534 * Faktor, 615 * Faktor);
  platform::SdlBackend Backend(Optionen);
  platform::Application App(Backend, Ordner);
  App.Rng().SetFixedSeed(1);
  Ergebnis E;
  App.SetEventObserver([&](const InputEvent& Ereignis) {
    InputEvent Gezeigt = Ereignis;
    Gezeigt.time = 0;
    E.Gesehen += platform::FormatEvent(Gezeigt).substr(2) + ";";
  });
  kampagne::Kampagnenlauf Lauf(Ordner, kampagne::LiesLevelliste(Ordner, Spieler.Pfad(), std::cerr),
                               kampagne::Fortschritt(), std::cerr);
  std::optional<kampagne::Kampagnenfenster> Fenster;
  std::optional<Pad> P;
  if (W == Weg::Pad) P.emplace();
  const auto Taste = [](SDL_Keycode Sym, SDL_Scancode Code) {
    PushKey(Sym, Code, true);
    PushKey(Sym, Code, false);
  };
  // A click at a point of the window's logical picture, in its output pixels.
  const auto Klick = [&](int X, int Y) { PushButton(X * Faktor, Y * Faktor); };
  const auto Feld = [&](int X, int Y) { Klick(16 + X, 98 + Y); };
  const auto Bilder = [&] {
    const char* Ziel = std::getenv("ZWIRK_TEST_PICTURES");
    if (Ziel == nullptr || Bildname.empty()) return;
    platform::SavePng(Backend.WindowPixels(), fs::path(Ziel) / (Bildname + ".png"));
  };
  // Where the chooser shows its third level.
  const auto DritteZeile = [&] {
    platform::sdl::TextRenderer Text(platform::sdl::PreferredFonts(), "/usr/share/fonts",
                                     platform::sdl::kFontPixels);
    const platform::DialogBox& Box = *Form1->Fenster.boxes.back();
    const auto Layout = platform::sdl::LayoutBox(Box, 534, 615, Text);
    return Layout.rows.at(2);
  };
  std::vector<std::pair<int, std::function<void()>>> Schritte = {
      {200, [&] { Taste(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); }},
      {700, [&] { Feld(250, 225); }},
      {1000, Bilder},
  };
  switch (W) {
    case Weg::Tasten:
      Schritte.push_back({1100, [&] { Taste(SDLK_DOWN, SDL_SCANCODE_DOWN); }});
      Schritte.push_back({1300, [&] { Taste(SDLK_RETURN, SDL_SCANCODE_RETURN); }});
      break;
    case Weg::Maus:
      Schritte.push_back({1100, [&] {
                            const auto Zeile = DritteZeile();
                            Klick(Zeile.x + Zeile.w / 2, Zeile.y + Zeile.h / 2);
                          }});
      break;
    case Weg::Pad:
      Schritte.push_back({1100, [&] { P->Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true); }});
      Schritte.push_back({1200, [&] { P->Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false); }});
      Schritte.push_back({1300, [&] { P->Press(SDL_CONTROLLER_BUTTON_A, true); }});
      Schritte.push_back({1400, [&] { P->Press(SDL_CONTROLLER_BUTTON_A, false); }});
      break;
  }
  Schritte.push_back({1800, [&] { App.Terminate(); }});
  // One step at a time by the wall clock, each at least 100 ms after the one
  // before (SDL must see each change of the pad at a look of its own); the
  // steps in the chooser wait until it is open, as making its pictures takes
  // a while on a busy machine.
  std::size_t Naechster = 0;
  std::optional<std::int64_t> Anfang;
  std::int64_t Zuletzt = 0;
  platform::Timer Treiber("chooser", 50, true);
  Treiber.OnTimer = [&] {
    const std::int64_t Jetzt = Backend.Wall();
    if (!Anfang) Anfang = Jetzt;
    if (Naechster >= Schritte.size() || Jetzt < *Anfang + Schritte[Naechster].first ||
        Jetzt < Zuletzt + 100) {
      return;
    }
    const bool ImWaehler = Schritte[Naechster].first >= 1000 && Schritte[Naechster].first <= 1300;
    if (ImWaehler && (Form1 == nullptr || Form1->Fenster.boxes.empty())) return;
    // The end waits for the choice to be taken: the chooser closed (a minute at most).
    const bool Ende = Naechster + 1 == Schritte.size();
    if (Ende && Form1 != nullptr && !Form1->Fenster.boxes.empty() && Jetzt < Zuletzt + 60000) return;
    Zuletzt = Jetzt;
    Schritte[Naechster++].second();
  };
  App.Clock().Add(Treiber);
  Spielen(
      App, "Map101.txt", nullptr,
      [&](TForm1&) {
        E.Level = MapDatei;
        Fenster.reset();
      },
      [&](TForm1& Form) {
        Fenster.emplace(Form, Lauf, kampagne::Kampagnenfenster::Anzeige{true, true});
      });
  App.Clock().Remove(Treiber);
  return E;
}

TEST(LevelwahlFenster, DieMausDieTastenUndDasPadWaehlenEinenLevel) {
  struct Fall {
    Weg W;
    int Faktor;
    std::string Bild;
    std::string Level;
  };
  const std::string Zweiter = Kampagnenlevel(1), Dritter = Kampagnenlevel(2);
  for (const Fall& F : {Fall{Weg::Tasten, 1, "chooser-1x", Zweiter},
                        Fall{Weg::Maus, 3, "chooser-3x", Dritter},
                        Fall{Weg::Pad, 1, "", Zweiter}}) {
    SCOPED_TRACE(F.Level + " at " + std::to_string(F.Faktor) + "x");
    const Ergebnis E = Waehle(F.W, F.Faktor, F.Bild);
    EXPECT_EQ(E.Level, F.Level) << E.Gesehen;
    // The choice is an answer as a typed name is; the arrow keys moved only the chooser.
    EXPECT_NE(E.Gesehen.find("click 250 225;answer " + F.Level + ";"), std::string::npos)
        << E.Gesehen;
    EXPECT_EQ(E.Gesehen.find("down down"), std::string::npos) << E.Gesehen;
  }
}

}  // namespace
