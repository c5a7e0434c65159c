#include "editor/OhneFenster.h"

#include <iostream>
#include <optional>

#include "editor/Editor.h"
#include "platform/Error.h"
#include "platform/Folders.h"

namespace {

namespace fs = std::filesystem;

void Melde(const std::string& Text) { std::cerr << "message: " << Text << '\n'; }

}  // namespace

int EditierenOhneFenster(const Optionen& O) {
  std::vector<platform::EditorEvent> Skript;
  std::optional<editor::Sitzung> S;
  try {
    if (O.Eingabe) Skript = platform::LoadEditorScript(*O.Eingabe);
    std::error_code Fehler;
    editor::Umgebung U{platform::GameFolder::Locate(O.Ordner), platform::PlayerFolder(),
                       fs::read_symlink("/proc/self/exe", Fehler)};
    S.emplace(std::move(U), O.EditDatei);
  } catch (const platform::Error& e) {
    std::cerr << "zwirk: " << e.what() << '\n';
    return 2;
  }

  editor::Editor E(*S);
  E.Meldung = Melde;
  if (const auto Frage = E.Frage()) Melde(*Frage);
  for (const platform::EditorEvent& Ereignis : Skript) {
    if (Ereignis.time > O.Bis || E.Beendet()) break;
    E.Ereignis(Ereignis);
  }

  // What the editor shows at the end: the problems and the recorded run.
  S->AufLaufWarten();
  const std::vector<editor::Problem> Probleme = S->Probleme();
  for (const editor::Problem& P : Probleme) {
    std::cout << editor::Problemzeile(S->Name(), P) << '\n';
  }
  if (Probleme.empty()) std::cout << S->Name() << ": no problems\n";
  if (S->Lauf() == editor::Laufpruefung::Stand::Gewinnt) {
    std::cout << S->Name() << ": verified: the recorded run " << S->Laufdatei()->filename().string()
              << " reaches the goal\n";
  }
  if (S->Ungespeichert()) {
    std::cout << S->Name() << ": not saved";
    if (const auto Sicherung = S->Sicherungspfad(); Sicherung && fs::exists(*Sicherung)) {
      std::cout << "; the autosave " << Sicherung->string() << " holds the changes";
    }
    std::cout << '\n';
  }
  return 0;
}
