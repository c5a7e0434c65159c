// The level editor's load and save: a level file read as a document and
// written back. Unchanged, it writes the same bytes. With every object
// rewritten in its plain form (as the editor writes a changed object), a level
// the game accepts stays the same level: read again, every field holds the
// same value, the level check finds it as sound with the same objects, enemies
// and background, and saved once more it keeps its bytes.

#include <string>

#include "Kleinspiel.h"
#include "Target.h"
#include "editor/Dokument.h"
#include "editor/Felder.h"
#include "shell/Pruefen.h"

namespace {

using editor::Leveldokument;
using editor::Objekt;

const std::string kDatei = "Fuzz.txt";

// Whether the game reads the same value from field `Nr` of both lines.
bool GleicherWert(const Objekt& A, const Objekt& B, int Nr) {
  const editor::Feld* F = editor::FeldNummer(A.Typ(), Nr);
  if (F != nullptr && Nr > 1 && F->Art == editor::Feldart::Zahl && A.Zahl(Nr)) {
    return A.Zahl(Nr) == B.Zahl(Nr);
  }
  if (F != nullptr && Nr > 1 && F->Art == editor::Feldart::Wahrheit) {
    return (A.Text(Nr) == "true") == (B.Text(Nr) == "true");
  }
  return A.Text(Nr) == B.Text(Nr);
}

void Lauf(std::span<const std::uint8_t> Eingabe) {
  const std::string Bytes(reinterpret_cast<const char*>(Eingabe.data()), Eingabe.size());
  Leveldokument Dokument;
  try {
    Dokument = Leveldokument::Lesen(Bytes);
  } catch (const editor::Dokumentfehler&) {
    return;
  }
  fuzz::Expect(Dokument.Bytes() == Bytes, "an unchanged level is saved with the same bytes");

  const platform::GameFolder Ordner(fuzz::Kleinspiel().Pfad());
  const Pruefbericht Vorher = PruefeLevel(Ordner, kDatei, &Bytes);
  if (!Vorher.Gut()) return;

  // Every object written as the editor writes a changed one.
  Leveldokument Neu = Dokument;
  for (std::size_t i = 0; i < Neu.Anzahl(); ++i) {
    Objekt O = Neu[i];
    O.Urtext.reset();
    Neu.Ersetzen(i, std::move(O));
  }
  const std::string Gespeichert = Neu.Bytes();
  Leveldokument Wieder;
  try {
    Wieder = Leveldokument::Lesen(Gespeichert);
  } catch (const editor::Dokumentfehler& e) {
    throw fuzz::Broken(std::string("a saved level reads again: ") + e.what());
  }
  fuzz::Expect(Wieder.Bytes() == Gespeichert, "a saved level, saved again, keeps its bytes");
  fuzz::Expect(Wieder.Anzahl() == Dokument.Anzahl() &&
                   Wieder.Hintergrund() == Dokument.Hintergrund(),
               "a saved level keeps its objects and background");
  for (std::size_t i = 0; i < Dokument.Anzahl(); ++i) {
    const Objekt& A = Dokument[i];
    const Objekt& B = Wieder[i];
    fuzz::Expect(A.Felder.size() <= B.Felder.size() && A.Rest == B.Rest,
                 "a saved object keeps its fields and what follows them, line " +
                     std::to_string(Leveldokument::Zeile(i)));
    for (int Nr = 1; Nr <= static_cast<int>(B.Felder.size()); ++Nr) {
      fuzz::Expect(GleicherWert(A, B, Nr), "a saved object keeps the value of field " +
                                               std::to_string(Nr) + " on line " +
                                               std::to_string(Leveldokument::Zeile(i)));
    }
  }
  const Pruefbericht Nachher = PruefeLevel(Ordner, kDatei, &Gespeichert);
  fuzz::Expect(Nachher.Gut() && Nachher.Zusammenfassung == Vorher.Zusammenfassung,
               "a saved level passes the check as it did: '" + Vorher.Zusammenfassung +
                   "', not '" +
                   (Nachher.Gut() ? Nachher.Zusammenfassung : Nachher.Fehler.front().Text) + "'");
}

const fuzz::Register kEintrag{"editor", Lauf};

}  // namespace
