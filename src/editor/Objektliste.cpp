/*
 * Turns the document's objects into list rows in one pass, keeping their order, so row i stands
 * for object i and shows the number i + 1.
 */
#include "editor/Objektliste.h"

#include "editor/Felder.h"

namespace editor {

std::vector<Auswahlliste::Eintrag> Objektzeilen(const Leveldokument& D) {
  std::vector<Auswahlliste::Eintrag> Zeilen;
  Zeilen.reserve(D.Anzahl());
  for (std::size_t i = 0; i < D.Anzahl(); ++i) {
    const Objekt& O = D[i];
    const int Typ = O.Typ();
    const std::string Nummer = std::to_string(i + 1);
    std::string Art = std::string(Typname(Typ));
    // A type outside the range has field 1 added as written, since Typ() gives 0 for text that is
    // no number.
    if (Typ < 1 || Typ > kTypen) Art += " " + O.Text(1);
    // The picture, and the numbers that pair keys with doors and teleporters.
    std::string Kennung;
    for (const Feld& F : FelderVon(Typ)) {
      std::string Text;
      if (F.Art == Feldart::Bild) Text = O.Text(F.Nr);
      if (F.Name == "SchluesselNr") Text = (Typ == 11 ? "key " : "for key ") + O.Text(F.Nr);
      if (F.Name == "PaarNr") Text = "pair " + O.Text(F.Nr);
      if (F.Name == "WaffenName") Text = "for " + O.Text(F.Nr);
      // Only an empty picture name or a field without a label here is skipped; a labelled field
      // with no value still shows its label.
      if (Text.empty()) continue;
      Kennung += (Kennung.empty() ? "" : "  ") + Text;
    }
    Auswahlliste::Eintrag E;
    E.Spalten = {Nummer, "line " + std::to_string(Leveldokument::Zeile(i)), Art,
                 "x " + O.Text(2), "y " + O.Text(3), Kennung};
    E.Suchtext = Nummer + " " + Art + " " + Kennung + " type" + std::to_string(Typ);
    E.Name = Nummer;
    Zeilen.push_back(std::move(E));
  }
  return Zeilen;
}

}  // namespace editor
