// The menu over the frozen scene: its tick, the buttons under the pointer and
// their clicks, and the info sequence.

#include <cstdint>
#include <string>

#include "platform/Text.h"
#include "shell/uMain.h"

namespace {

struct Knopf {
  int Oben;  // the hit rectangle: 150 < x < 350 and Oben < y < Oben + 50
  platform::Bitmap* Blau;
  platform::Bitmap* Rot;
  const platform::Bitmap** Aktuell;
};

// The hit rectangles are fixed and strict: a click on a border hits nothing.
constexpr int kLinks = 150, kRechts = 350, kHoehe = 50;
bool Getroffen(int Oben, int X, int Y) {
  return kLinks < X && X < kRechts && Oben < Y && Y < Oben + kHoehe;
}

const Knopf kInfo{150, &InfoBlau, &InfoRot, &InfoAktuell};
const Knopf kMap{200, &MapBlau, &MapRot, &MapAktuell};
const Knopf kExit{250, &ExitBlau, &ExitRot, &ExitAktuell};

}  // namespace

void TForm1::Timer_MenueTimer() {
  ZeichneMenue();
  if (!App.Keys().Pressed(platform::Key::Esc)) return;
  // After a failed level start there is nothing to play: only map and exit help.
  if (!Stand.LevelBereit) return;
  if (Stand.NeuLaden) FormCreate();
  Stand.MenueAktiv = false;
  App.Sleep(250);
  Timer_Menue.SetEnabled(false);
  timer_run.SetEnabled(true);
}

void TForm1::Image1MouseMove(int X, int Y) {
  for (const Knopf& K : {kInfo, kMap, kExit}) {
    *K.Aktuell = Stand.MenueAktiv && Getroffen(K.Oben, X, Y) ? K.Rot : K.Blau;
  }
}

std::vector<platform::HitArea> TForm1::MenueKnoepfe() const {
  if (!Stand.MenueAktiv) return {};
  std::vector<platform::HitArea> Knoepfe;
  for (const Knopf& K : {kInfo, kMap, kExit}) {
    Knoepfe.push_back({kLinks + 1, K.Oben + 1, kRechts - kLinks - 1, kHoehe - 1});
  }
  return Knoepfe;
}

void TForm1::Image1MouseDown(int X, int Y) {
  if (Stand.MenueAktiv && Getroffen(kInfo.Oben, X, Y)) Infosequenz();
  if (Stand.MenueAktiv && Getroffen(kExit.Oben, X, Y)) App.Terminate();
  if (Stand.MenueAktiv && Getroffen(kMap.Oben, X, Y)) {
    const char* const Frage = "Gib den Namen der Map ein, die du spielen möchtest:";
    if (Levelwahl) {
      // The same box, showing the levels to choose; its answer is a name all the same.
      Levelauswahl Auswahl = Levelwahl();
      Stand.MapDatei = App.InputBox("Case Map", Frage, "Map1.txt", std::move(Auswahl.Levels),
                                    Auswahl.Gewaehlt);
    } else {
      Stand.MapDatei = App.InputBox("Case Map", Frage, "Map1.txt");
    }
    Stand.Objekte.clear();
    Stand.GegnerListe.clear();
    FormCreate();
  }
}

namespace {

// A times 100 as the game's 32-bit arithmetic does it: beyond the range it
// wraps around instead of being undefined.
std::string MalHundert(int A) {
  return std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(A) * 100u));
}

}  // namespace

void TForm1::Infosequenz() {
  App.ShowMessage("Finde den Zwirk: programmiert, gezeichnet, vertont und komponiert "
                  "vom Zwirk-Team. Viel Spaß!");
  App.ShowMessage("Danke an alle, die Maps für Finde den Zwirk bauen - ohne euch gäbe es "
                  "nichts zu finden!");
  App.ShowMessage("Schon den Lizensvertrag gelesen???");
  App.ShowMessage("Wirklich?????");
  App.ShowMessage("Updates gibt es dort, wo du das Spiel her hast: wo genau, steht in der "
                  "README.md des Projekts unter \"Updates and new maps\".");
  App.ShowMessage("für neue Maps auch!");
  App.ShowMessage("und ansonsten natürlich auch!");
  const std::string A = App.InputBox("Zahl", "Gib mal ne Zahl ein", "20");
  const std::string B =
      App.InputBox("Zahl2", "Multipliziere diese Zahl mit 100=", MalHundert(platform::StrToInt(A)));
  App.ShowMessage("Du wirst jetz in eine For-Schleife geleitet...");
  // The bounds are read once; the wide counter ends even at the largest A.
  const int Bis = platform::StrToInt(A);
  for (std::int64_t n = 1; n <= Bis; ++n) {
    App.ShowMessage(std::to_string(n) + " von " + A +
                    ": Freuste dich?? Ehre den Quabbel und den ZWIRK!");
    App.Sleep(platform::StrToInt(B));  // a negative pause pauses nothing
  }
  for (std::int64_t n = std::int64_t{Bis} - 1; n >= 1; --n) {
    App.ShowMessage(std::to_string(n) + " von " + A +
                    ": und alles wieder rückwärts?? Ehre den Quabbel und den ZWIRK!");
    App.Sleep(platform::StrToInt(B));
  }
}
