/*
 * Plays one game on a given application, from fresh globals to the end of its loop, and resets the
 * globals again afterwards.
 */
#include "shell/Programm.h"

#include <optional>

#include "shell/Spur.h"
#include "shell/uMain.h"

void Programmlauf(platform::Application& App, TForm1& Form) {
  try {
    App.Dispatch([&] { Form.FormCreate(); });
  } catch (const platform::ProgramEnd&) {
    return;  // ended while the first level's error box was open
  }
  App.Run();
}

void Spielen(platform::Application& App, const std::string& Level, std::ostream* Spurstrom,
             const std::function<void(TForm1&)>& Danach,
             const std::function<void(TForm1&)>& Vorher) {
  SpielzustandZuruecksetzen();
  MapDatei = Level;
  {
    TForm1 Form(App);
    std::optional<Spur> Protokoll;
    if (Spurstrom != nullptr) {
      Protokoll.emplace(Form, *Spurstrom);
      Form.NachSpieltakt = [&] { Protokoll->NachSpieltakt(); };
    }
    // The trace's hook is already in place here, so a Vorher that sets NachSpieltakt itself
    // replaces it and the trace loses its tick lines.
    if (Vorher) Vorher(Form);
    Programmlauf(App, Form);
    if (Protokoll) Protokoll->Schluss();
    if (Danach) Danach(Form);
    SpielzustandZuruecksetzen();
  }
}
