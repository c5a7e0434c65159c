/*
 * Plays a level's bytes without a window and supplies what such a run needs. SpieleOhneFenster
 * puts the bytes into a temporary file, feeds the given events to a headless backend under a fixed
 * seed, and returns whether the run was won, with its recording where one is due. Spieleingaben
 * makes such events from the editor's own.
 */
#include "editor/Testlauf.h"

#include <stdlib.h>

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/Testspiel.h"

namespace editor {

namespace fs = std::filesystem;

Testdatei::Testdatei(const std::string& Name, const std::string& Bytes) {
  // mkdtemp replaces the X characters in place, so the pattern must be a writable string;
  // afterwards it holds the real folder name.
  std::string Vorlage = (fs::temp_directory_path() / "zwirk-test-XXXXXX").string();
  if (mkdtemp(Vorlage.data()) == nullptr) {
    throw platform::FileError("cannot make a temporary folder for the test run");
  }
  Ordner_ = Vorlage;
  // Only the last part of the name is used, which keeps the file directly in the temporary folder:
  // "welt/a.txt" becomes "a.txt" there.
  Datei_ = Ordner_ / fs::path(Name).filename();
  platform::WriteFileAtomically(Datei_, Bytes);
}

Testdatei::~Testdatei() {
  // With an error code remove_all reports a failure there instead of throwing a filesystem error
  // out of the destructor.
  std::error_code Fehler;
  fs::remove_all(Ordner_, Fehler);
}

std::string Aufnahmetext(const std::string& Name, std::int64_t Saat,
                         const std::vector<platform::InputEvent>& Ereignisse) {
  std::string Text = "# level " + fs::path(Name).filename().string() + "\n# seed " +
                     std::to_string(Saat) + "\n";
  for (const platform::InputEvent& E : Ereignisse) Text += platform::FormatEvent(E) + "\n";
  return Text;
}

std::vector<platform::InputEvent> Spieleingaben(const std::vector<platform::EditorEvent>& Ereignisse,
                                                std::int64_t Ab) {
  using EK = platform::EditorKey;
  std::vector<platform::InputEvent> Eingaben;
  for (const platform::EditorEvent& E : Ereignisse) {
    platform::InputEvent I;
    switch (E.kind) {
      case platform::EditorEvent::Kind::KeyDown: I.kind = platform::InputEvent::Kind::KeyDown; break;
      case platform::EditorEvent::Kind::KeyUp: I.kind = platform::InputEvent::Kind::KeyUp; break;
      case platform::EditorEvent::Kind::KeyTap: I.kind = platform::InputEvent::Kind::KeyTap; break;
      // Goes on with the next event of the loop, so nothing is added for this one; the same holds
      // for keys without a counterpart below.
      default: continue;
    }
    switch (E.key) {
      case EK::Space: I.key = platform::Key::Space; break;
      case EK::T: I.key = platform::Key::T; break;
      case EK::Up: I.key = platform::Key::Up; break;
      case EK::Right: I.key = platform::Key::Right; break;
      case EK::Left: I.key = platform::Key::Left; break;
      case EK::Esc: I.key = platform::Key::Esc; break;
      case EK::D1: I.key = platform::Key::D1; break;
      case EK::D2: I.key = platform::Key::D2; break;
      case EK::D3: I.key = platform::Key::D3; break;
      case EK::D4: I.key = platform::Key::D4; break;
      case EK::Ctrl: I.key = platform::Key::Ctrl; break;
      default: continue;
    }
    // Times count from `Ab` and never fall below 0: with `Ab` 1000, an event at 1250 gets 250 and
    // one at 900 gets 0.
    I.time = std::max<std::int64_t>(0, E.time - Ab);
    Eingaben.push_back(I);
  }
  return Eingaben;
}

Testergebnis SpieleOhneFenster(const platform::GameFolder& Ordner, const Testlauf& T,
                               const std::vector<platform::InputEvent>& Eingaben,
                               std::int64_t Bis, std::int64_t Saat, std::ostream* Spur) {
  // Has to live until the run is over, because its destructor removes the file the game loads.
  const Testdatei Datei(T.Name, T.Bytes);
  platform::HeadlessBackend Backend(Eingaben, Bis);
  platform::Application App(Backend, Ordner);
  // Set before the play starts; the same seed goes into the recording, so that a replay can draw
  // the same random numbers.
  App.Rng().SetFixedSeed(Saat);
  Testergebnis Ergebnis;
  Ergebnis.Gewonnen = SpieleTestlauf(App, Datei.Pfad().string(), Spur);
  if (!T.VomZeiger) Ergebnis.Aufnahme = Aufnahmetext(T.Name, Saat, Eingaben);
  return Ergebnis;
}

}  // namespace editor
