#pragma once
// The editor's window: the view on the level at the top left (where the
// editor's mouse lines have always pointed), the palette and the properties of
// the selection to its right, the strip with the whole level below it, and the
// messages and problems at the bottom. It takes the editor's input events in
// window coordinates, passes what belongs to the view on to the Editor, and
// draws the whole window. The window on the desktop and the headless editor
// drive the same code.
//
// Keys of the window, besides the Editor's: F5 plays the level from its start,
// Shift+F5 from the pointer; F2 goes to the game; N places a type by its number;
// P chooses a type to place (its picture follows the pointer; the arrows move
// it by a grid step, Return or a click places it, Esc cancels); E sets a field;
// K the number of the selected keys and doors; L links two selected
// teleporters; T selects every object of the selection's types; G sets the
// grid step; C shows the next checkpoint; F8 selects the next problem's
// object; R records the last test run as the level's run; F6 plays the run
// the search for a winning run found and W keeps it as the level's run;
// Return opens the form for all the selection's fields; I the picture chooser
// (the selection's picture, or the background with nothing selected);
// O lists the objects in file order to find and select one, Ctrl+PageUp and
// Ctrl+PageDown move the selected one in that order; Ctrl+N starts a new level
// and Ctrl+O opens another one in this window;
// Ctrl+Q closes; F1 shows or hides the help. A click on a key's or door's number in the view
// asks for its number, the wheel over it counts it up or down.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/Bildwahl.h"
#include "editor/Auswahlliste.h"
#include "editor/Editor.h"
#include "editor/Felder.h"
#include "editor/Formular.h"
#include "editor/Palette.h"
#include "platform/EditorScreen.h"
#include "platform/InputScript.h"
#include "shell/Levelbild.h"

namespace editor {

// The window's parts, in logical pixels.
namespace Masse {
inline constexpr int kBreite = 1060;
inline constexpr int kHoehe = 680;
inline constexpr int kSichtBreite = 800;  // the view: (0, 0) to here
inline constexpr int kSichtHoehe = 500;
inline constexpr int kTafelX = 808;       // the palette and the properties
inline constexpr int kPaletteY = 18;
inline constexpr int kZuletztY = 156;
inline constexpr int kFelderY = 218;      // the first property row
inline constexpr int kStreifenY = 504;    // the strip with the whole level
inline constexpr int kStreifenHoehe = 56;
inline constexpr int kMeldungY = 564;     // the last message
inline constexpr int kProblemeY = 580;    // the problems, one a line
}  // namespace Masse

// A test run: the level's bytes as they are in memory (with a start marker at
// the pointer for a run from there) and the name of the level they come from.
struct Testlauf {
  std::string Bytes;
  std::string Name;
  bool VomZeiger = false;
  int StartX = 0, StartY = 0;  // the start marker's place for a run from the pointer
  // A run the game replays instead of taking the designer's keys (the run the
  // search found).
  std::optional<platform::InputScript> Lauf;
};

// What a finished test run leaves for the level: its recording, when the run
// started at the level's own start and the host could record it.
struct Testergebnis {
  std::optional<std::string> Aufnahme;  // the run as an input script with level and seed
  bool Gewonnen = false;
};

class Oberflaeche {
 public:
  Oberflaeche(Sitzung& S, Palette& P);

  void Ereignis(const platform::EditorEvent& E);
  // The whole window as it is now.
  platform::EditorScreen Bild();

  Editor& Bearbeiter() { return E_; }
  const Editor& Bearbeiter() const { return E_; }
  bool Beendet() const { return Beendet_; }
  // Left with F2: the game is to play the level.
  bool ZumSpiel() const { return ZumSpiel_; }

  // The question waiting for its answer, the window's own or the Editor's.
  std::optional<std::string> Frage() const;
  // The question is answered yes or no: with Y or N or a click on its
  // buttons, not typed (Esc cancels; a script's "answer yes" still answers).
  bool JaNein() const;
  // The buttons of a yes/no question, in the window: yes, then no.
  static std::array<std::array<int, 4>, 2> Knoepfe();
  // What the designer has typed for it so far (the window keeps it up to date):
  // the answer, the form's field with the focus, or the picture chooser's filter.
  std::string& Getippt();
  // The window takes typing: a question to type the answer to, the form, the
  // chooser, or an open list (which also takes the arrows and pages meanwhile).
  bool Tippen() const;
  // The form for several fields (Return) and the picture chooser (I), while open.
  const std::optional<Formular>& Formularstand() const { return Formular_; }
  const std::optional<Bildwahl>& Bildwahlstand() const { return Bildwahl_; }
  // The object list (O) or the level chooser (Ctrl+O) while one is open.
  const Auswahlliste* Liste() const { return Liste_ ? &Liste_->Zeilen : nullptr; }
  bool HilfeOffen() const { return Hilfe_; }
  // The tooltip for what the pointer is over: a palette type, a property row.
  std::optional<std::string> Tipp();
  // J: the figure's box and its jump at the pointer are shown.
  bool ReichweiteAn() const { return Reichweite_; }
  const std::vector<std::string>& Meldungen() const { return Meldungen_; }
  // The box being dragged to fill it with the piece chosen by F, in world
  // coordinates on the grid; none while no box is dragged.
  struct Fuellung {
    int Links, Oben, Rechts, Unten;
  };
  std::optional<Fuellung> Fuellbox() const;

  // The host plays a test run and says how it ended; unset: F5 does nothing.
  std::function<Testergebnis(const Testlauf&)> Spielen;
  // Every message also goes here (the headless editor prints them).
  std::function<void(const std::string&)> Meldung;

  // Every key and mouse action of the window, one a line.
  static const std::vector<std::string>& Hilfe();

 private:
  struct Frage_t {
    std::string Text;
    std::function<void(const std::string&)> Antwort;  // with the typed text
    bool JaNein = false;
  };

  void Taste(platform::EditorKey K);
  // Closes the window (or goes to the game), asking first about unsaved changes.
  void Verlassen(bool Spiel);
  void Druecken(const platform::EditorEvent& E);
  void Melde(const std::string& Text);
  void Frage(std::string Text, std::function<void(const std::string&)> Antwort,
             bool JaNein = false);
  // A key or a click that answers a yes/no question; true when it was one.
  bool JaNeinAntwort(const platform::EditorEvent& E);
  void Setze(const std::string& Feld, const std::string& Wert);
  // Places a new object of the type at the world point (X, Y) as it is.
  void Platziere(int Typ, int X, int Y);
  // F: the chosen palette type's new object, or the single selection, becomes
  // the piece that a box dragged in the view is filled with.
  void WaehleFuellstueck();
  // With a piece to fill with: the mouse in the view drags the box; true when
  // the event was the fill's.
  bool Fuellereignis(const platform::EditorEvent& E);
  // With a type chosen: places it, moves the pointer, or cancels, for the key.
  bool Platzierungstaste(platform::EditorKey K);
  // The key or door whose number label lies at a window point.
  std::optional<std::uint64_t> Schild(int X, int Y) const;
  // Asks for the number of the selected keys and doors.
  void FrageNummer();
  // Counts the number of a key or door up or down.
  void Zaehle(std::uint64_t Id, int Um);
  void Teste(bool VomZeiger);
  void Aufnehmen();
  void NaechstesProblem();
  void WaehleProblem(std::size_t Nr);
  void Springe(int Typ);
  // The search for a winning run, in Oberflaechensuche.cpp: F6 plays its run,
  // W keeps it; the status says how the search stands (none while it has not
  // started), and the view marks where it came closest to the goal.
  void SpieleGefundenen();
  void BehalteGefundenen();
  std::optional<std::pair<std::string, std::uint32_t>> Suchstatus();
  void ZeichneWeitester(platform::Bitmap& Sicht, const Ansicht& Innen);
  // The form for several fields, in Oberflaechenformular.cpp: it opens with the
  // focus on field Fokus, takes every event while open (true), and is drawn
  // over the view.
  void OeffneFormular(std::size_t Fokus);
  bool Formularereignis(const platform::EditorEvent& E);
  void FormularAnwenden();
  void ZeichneFormular(platform::EditorScreen& Z);
  // The picture chooser, in Oberflaechenbildwahl.cpp: for the selection's picture
  // field, or the background (Hintergrund); the same otherwise.
  void OeffneBildwahl(bool Hintergrund);
  bool Bildwahlereignis(const platform::EditorEvent& E);
  void BildwahlNehmen();
  void ZeichneBildwahl(platform::EditorScreen& Z);
  // The fields the selected objects have in common, in the order of the first.
  std::vector<const Feld*> GemeinsameFelder() const;
  // The text a property row shows: the value, or "(several)" when they differ.
  std::string Wert(const Feld& F) const;
  const Levelbild* Aktuell();
  const platform::Bitmap& Vorschau(const std::string& Name);
  // The pictures of bilder/ by name (without their masks), in order.
  const std::vector<std::string>& Bildnamen();
  // Sets the selection's picture to the next one of bilder/ the game accepts there.
  void NaechstesBild(bool Zurueck);
  // Sets the level's background to the next picture of bilder/ (B, Shift+B).
  void NaechsterHintergrund(bool Zurueck);

  // The lists, in Oberflaechenliste.cpp: O shows the objects in file order
  // and selects the one chosen; Ctrl+O chooses a level of the open one's
  // folder (or takes a typed path) and Ctrl+N names a new one, each opened in
  // this window after asking about unsaved changes. While a list is open it
  // takes the events (true when it took this one).
  struct Liste_t {
    bool Levels = false;  // the level chooser, else the object list
    Auswahlliste Zeilen;
  };
  bool Listenereignis(const platform::EditorEvent& E);
  void ZeigeObjektliste();
  void ZeigeLevelwahl();
  void FrageNeuenLevel();
  // The row of the open list at a window point.
  std::optional<std::size_t> Listenreihe(int X, int Y) const;
  void Waehle(std::size_t Eintrag);
  // Opens the level `Datei` in the session (a new one when `Neu`), after asking
  // about unsaved changes; the editor then starts on it as at its start.
  void Wechsle(const std::string& Datei, bool Neu);
  // Asks whether to save unsaved changes first; Dann follows a save or a no
  // (`Ohne` is said then), not a cancel or a failed save.
  void ErstSpeichern(const std::string& Ohne, std::function<void()> Dann);
  void ZeichneListe(platform::EditorScreen& Z);
  // Ctrl+PageUp / Ctrl+PageDown: the single selected object `Um` lines earlier
  // or later in the file, as one step.
  void Umreihen(int Um);

  // Drawing, in Oberflaechenbild.cpp.
  void ZeichneSicht(platform::EditorScreen& Z);
  void ZeichneTafel(platform::EditorScreen& Z);
  void ZeichneStreifen(platform::EditorScreen& Z);
  void ZeichneUnten(platform::EditorScreen& Z);
  void ZeichneFrage(platform::EditorScreen& Z);
  // The figure standing at the pointer and the path of its jump to both sides.
  void ZeichneReichweite(platform::EditorScreen& Z, platform::Bitmap& Sicht, const Ansicht& Innen);
  // The chosen type's new object at the pointer, as a click would place it.
  void ZeichnePlatzierung(platform::Bitmap& Sicht, const Ansicht& Innen);
  // The strip's picture of the whole level, for the level as it is now; empty
  // when the level never loaded.
  const platform::Bitmap& Streifenbild();
  // Which part of the strip's picture the strip shows: the whole level fills
  // the strip's width (a level wider than the strip's shape fills its height),
  // and the part that does not fit follows the view.
  struct Streifenteil {
    double Mass = 1;     // strip pixels for one world pixel
    int QX = 0, QY = 0;  // the picture's pixel at the strip's top left
  };
  Streifenteil StreifenLage() const;

  Sitzung& S_;
  Palette& P_;
  Editor E_;
  std::optional<int> Gewaehlt_;  // the palette type the next click in the view places
  std::optional<Objekt> Fuellstueck_;  // the piece a dragged box is filled with
  std::optional<std::pair<int, int>> Fuellanfang_;  // where the box's drag began, in the world
  std::optional<Frage_t> Frage_;
  std::optional<Liste_t> Liste_;
  std::string Getippt_;
  bool Hilfe_ = false;
  bool Reichweite_ = false;
  bool Beendet_ = false;
  bool ZumSpiel_ = false;
  std::vector<std::string> Meldungen_;
  std::optional<std::size_t> Problem_;  // the problem chosen last
  std::size_t Checkpunkt_ = 0;
  std::optional<std::string> LetzteAufnahme_;
  // The level's picture as the game draws it, for the bytes it was drawn from.
  std::optional<Levelbild> Levelbild_;
  std::string BildBytes_;
  std::uint64_t BildVersion_ = 0;  // counts the pictures drawn
  bool BildFehlt_ = false;  // the version does not load: the last picture is shown
  platform::Bitmap Streifen_;  // the strip, for BildVersion_
  std::uint64_t StreifenVersion_ = ~std::uint64_t{0};
  int StreifenOben_ = 0, StreifenZeilen_ = 1;  // the picture's rows that hold objects
  std::map<std::string, platform::Bitmap> Vorschauen_;  // pictures by name, for the panel
  std::optional<std::vector<std::string>> Bildnamen_;
  std::optional<Formular> Formular_;
  std::optional<Bildwahl> Bildwahl_;
  std::string BildwahlFeld_;  // the field the chooser sets; empty: the background
  bool BildwahlFuersFormular_ = false;  // the chosen picture goes into the open form
  std::string BildwahlTitel_;
};

}  // namespace editor
