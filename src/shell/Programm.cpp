#include "shell/Programm.h"

#include "shell/uMain.h"

void Programmlauf(platform::Application& App, TForm1& Form) {
  try {
    App.Dispatch([&] { Form.FormCreate(); });
  } catch (const platform::ProgramEnd&) {
    return;  // ended while the first level's error box was open
  }
  App.Run();
}
