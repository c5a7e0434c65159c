#pragma once
// Editing a level document: every change is a command that either changes the
// document as one step that can be undone and redone without limit, or changes
// nothing and says why. A command never leaves a fault the game would reject
// (see Regeln.h) that was not there before. Commands between BeginneFolge and
// BeendeFolge (one drag of the mouse) are one step.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/Dokument.h"
#include "editor/Regeln.h"

namespace editor {

using Ids = std::vector<std::uint64_t>;

struct Ergebnis {
  bool Ok = true;
  std::string Grund;  // why the command was refused
  Ids Neue;           // the objects it made
  explicit operator bool() const { return Ok; }
};

// One change the others are made of.
struct Aenderung {
  enum class Art { Einfuegen, Entfernen, Ersetzen, Hintergrund };
  Art Was = Art::Ersetzen;
  std::size_t Index = 0;
  Objekt Vorher;  // Entfernen, Ersetzen
  Objekt Nachher;  // Einfuegen, Ersetzen
  std::string HintergrundVorher, HintergrundNachher;
};

struct Schritt {
  std::string Name;  // "move", "delete 3 objects"
  std::vector<Aenderung> Aenderungen;
};

class Bearbeitung {
 public:
  Bearbeitung(Leveldokument D, Dateipruefung Vorhanden);

  const Leveldokument& Dokument() const { return D_; }

  // Adds a new object of the type at (X, Y) after the last line, with the
  // values the shipped levels use. A teleporter leads to the last teleporter
  // so far; a destination teleporter gets a pair number of its own.
  Ergebnis Hinzufuegen(int Typ, int X, int Y);
  Ergebnis Entfernen(const Ids& Welche);
  // Moves by (DX, DY); a platform's path moves with it.
  Ergebnis Verschieben(const Ids& Welche, int DX, int DY);
  // Sets the size the game computes, keeping the divisors: Breite = B x BreiteTeiler.
  Ergebnis Groesse(std::uint64_t Id, int Breite, int Hoehe);
  // Sets a field by its name (Felder.h) to a text: a number in decimal, true or
  // false, a picture's name. "Typ" turns the object into another type, keeping
  // the values both types read.
  Ergebnis SetzeFeld(const Ids& Welche, const std::string& Name, const std::string& Wert);
  // Sets several fields (name, value) as one step: all of them, or none and
  // why (the first value refused); the type, when it is among them, last.
  using Feldwert = std::pair<std::string, std::string>;
  Ergebnis SetzeFelder(const Ids& Welche, const std::vector<Feldwert>& Werte);
  // Adds copies of `Vorlagen` after the last line, moved so that the leftmost
  // left edge lies at X and the highest top at Y; `Name` names the step.
  Ergebnis Einfuegen(const std::vector<Objekt>& Vorlagen, int X, int Y,
                     const std::string& Name = "paste");
  // Copies of the objects, moved by (DX, DY), after the last line.
  Ergebnis Duplizieren(const Ids& Welche, int DX, int DY);
  // Fills the box from (Links, Oben) to (Rechts, Unten) with copies of `Stueck`
  // at its own size, side by side in rows from the top left: as many as its
  // width and height go into the box's (rounded, at least one), at most
  // kMaxFuellung. One step.
  Ergebnis Fuellen(const Objekt& Stueck, int Links, int Oben, int Rechts, int Unten);
  static constexpr int kMaxFuellung = 1000;
  // How many pieces of the size `Mass` fill the length: rounded, at least one.
  static std::int64_t Fuellanzahl(std::int64_t Laenge, int Mass) {
    return std::max<std::int64_t>(1, (Laenge + Mass / 2) / Mass);
  }
  Ergebnis SetzeHintergrund(const std::string& Name);
  // Moves the object `Um` lines earlier (less than 0) or later in the file, at
  // most to the first or last line; the lists of the game follow the file's order.
  Ergebnis Umreihen(std::uint64_t Id, int Um);

  // The level's bytes with a start marker at (X, Y) as its first line, for a
  // test run from there; the document itself stays as it is.
  std::string MitStartBei(int X, int Y) const;

  // Everything from BeginneFolge to BeendeFolge becomes one step.
  void BeginneFolge(const std::string& Name);
  void BeendeFolge();

  // Undo and redo one step; the objects it touched, or none when there was none.
  std::optional<Ids> Rueckgaengig();
  std::optional<Ids> Wiederholen();
  bool KannRueckgaengig() const { return Position_ > 0; }
  bool KannWiederholen() const { return Position_ < Schritte_.size(); }
  const std::vector<Schritt>& Schritte() const { return Schritte_; }
  std::size_t Position() const { return Position_; }

  // Names the document's state: undo and redo return to the number a state had,
  // a new change gets a new one (saving remembers it).
  std::uint64_t Version() const { return Versionen_[Position_]; }

  // The faults of Regeln.h that the document has now.
  const std::vector<Mangel>& Maengel() const;
  const Dateipruefung& Vorhanden() const { return Vorhanden_; }

 private:
  class Bau;
  // SetzeFeld's change inside a command; why not, when it cannot be made.
  std::optional<std::string> Setze(Bau& B, const Ids& Welche, const std::string& Name,
                                   const std::string& Wert);
  // Runs `Aendern` as one command: renumbers the obstacles' Nr, checks the
  // rules and either keeps the change as a step or takes it back.
  template <typename F>
  Ergebnis Befehl(const std::string& Name, F&& Aendern);
  void Anwenden(const Aenderung& A, bool Vorwaerts);
  void Ablegen(Schritt S);
  Ids Betroffene(const Schritt& S) const;

  Leveldokument D_;
  Dateipruefung Vorhanden_;
  std::vector<Schritt> Schritte_;
  std::size_t Position_ = 0;
  bool FolgeOffen_ = false;
  bool FolgeHatSchritt_ = false;  // the open sequence's step is the last one
  std::string FolgeName_;
  std::vector<std::uint64_t> Versionen_{0};  // Versionen_[i]: after step i
  std::uint64_t Zaehler_ = 0;
  // The faults of the version that was checked last.
  mutable std::optional<std::pair<std::uint64_t, std::vector<Mangel>>> Geprueft_;
};

}  // namespace editor
