#pragma once
// What a designer's keys and mouse do to a level: the selection, the view on
// the level, the clipboard and the pointer, turned into the session's
// commands. The window and the headless editor feed it the same events.
//
// Keys: Tab / Shift+Tab select the next / previous object in file order;
// arrows move the selection by 1 px (Shift: the grid step) or, with nothing
// selected, scroll; Delete removes; Ctrl+Z undo, Ctrl+Y and Ctrl+Shift+Z redo;
// Ctrl+S saves; Ctrl+C, X, V, D copy, cut, paste at the pointer, duplicate;
// Ctrl+A selects all; Esc selects nothing; Home / End show the start / the
// goal; PageUp / PageDown scroll by a view; plus / minus zoom; Z shows the
// whole level; F1 the help.
// Mouse: press on an object selects it (Shift: adds or removes it) and a drag
// moves the selection on the grid (Alt: pixel by pixel), as one step, and
// close to another object's edge onto that edge, with a guide line; the handle
// at a single selection's lower right corner resizes it on the grid; a drag
// from a single selected teleporter's middle onto another teleporter links
// them (the later line leads to the earlier one), as one step; a drag
// from an empty place selects what the box touches; the right button drags the
// view; the wheel scrolls (with Ctrl: zooms).

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editor/Ansicht.h"
#include "editor/Sitzung.h"
#include "platform/EditorInput.h"

namespace editor {

// How old a file written at `Zeit` is, for people: "5 minutes old".
std::string Alter(std::filesystem::file_time_type Zeit);

class Editor {
 public:
  explicit Editor(Sitzung& S);

  // Applies one input event.
  void Ereignis(const platform::EditorEvent& E);

  const Ids& Auswahl() const { return Auswahl_; }
  void Waehle(Ids Welche) { Auswahl_ = std::move(Welche); }
  const Ansicht& Sicht() const { return Sicht_; }
  Ansicht& Sicht() { return Sicht_; }
  int Raster() const { return Raster_; }
  void SetzeRaster(int Schritt) { Raster_ = Schritt > 0 ? Schritt : 1; }
  // The pointer in the window.
  std::pair<int, int> Maus() const { return {MausX_, MausY_}; }
  // The world point under a window position on the grid (with Alt: the pixel).
  std::pair<int, int> Rasterpunkt(int X, int Y) const;
  // The pointer in the world.
  int ZeigerX() const { return Sicht_.WeltX(MausX_); }
  int ZeigerY() const { return Sicht_.WeltY(MausY_); }
  // The box being dragged open, in window coordinates, while there is one.
  std::optional<std::pair<std::pair<int, int>, std::pair<int, int>>> Rahmen() const;
  // The guide lines of the edges a drag has snapped to: a world x (upright) or y.
  struct Fuehrung {
    bool Senkrecht;
    int Wert;
  };
  const std::vector<Fuehrung>& Fuehrungen() const { return Fuehrungen_; }
  // The resize handle of a single selection: its centre in the window.
  std::optional<std::pair<int, int>> Griff() const;
  static constexpr int kGriff = 4;  // the handle reaches this far from its centre
  // The handles of a single selected moving platform's path, in the window:
  // its upper left corner (XMin, YMax) and its lower right one (XMax plus the
  // platform's width, YMin less its height), as the path's mark shows them.
  std::optional<std::array<std::pair<int, int>, 2>> Bahngriffe() const;

  // The link handle of a single selected teleporter: its middle, in the window,
  // where the line of its link begins.
  std::optional<std::pair<int, int>> Weggriff() const;
  // The line from the link handle to the pointer while a link is dragged.
  std::optional<std::pair<std::pair<int, int>, std::pair<int, int>>> Weglinie() const;
  // Links two teleporters (the later line leads to the earlier one), as one command.
  bool Verbinde(std::uint64_t A, std::uint64_t B);

  // The question that waits for its answer (the autosave's recovery at open,
  // with the autosave's age): "answer yes" restores the autosave, anything
  // else keeps the file.
  std::optional<std::string> Frage() const;
  bool Beendet() const { return Beendet_; }

  // Runs a command of the session; its refusal becomes a message.
  bool Befehl(const std::function<Ergebnis(Bearbeitung&)>& F, Ids* Neue = nullptr);
  bool Gehalten(platform::EditorKey K) const { return Gehalten_.contains(K); }
  // The key counts as down until its KeyUp (the window's own keys).
  void Halte(platform::EditorKey K) { Gehalten_.insert(K); }
  // Every key counts as up (the keyboard went to another window meanwhile).
  void AllesLoslassen() { Gehalten_.clear(); }
  // Centres the view on the object at Index.
  void Zeige(std::optional<std::size_t> Index);

  // Every message for the designer: what was refused and why, saved, copied.
  std::function<void(const std::string&)> Meldung;

  // The help: every key and mouse action.
  static const char* const kHilfe;

 private:
  enum class Ziehen { Nichts, Objekte, Rahmen, Sicht, Groesse, Bahn, Weg };

  void Taste(platform::EditorKey K);
  void Druecken(int X, int Y, platform::MouseButton Knopf);
  void Bewegen(int X, int Y);
  void Loslassen(int X, int Y);
  void Antworten(const platform::EditorEvent& E);
  void Melde(const std::string& Text);
  std::optional<std::uint64_t> Getroffen(int WeltX, int WeltY) const;
  // How far to move the selection for a drag of (DX, DY) world pixels: onto
  // another object's edge when one is close, else onto the grid.
  std::pair<int, int> Einrasten(int DX, int DY);
  void Vergroessern(int X, int Y);
  void Bahn(int X, int Y);
  // The single selected object's index and box, or none.
  std::optional<std::pair<std::size_t, Kasten>> Einzeln() const;
  // The window position of a world point.
  std::pair<int, int> Punkt(double WeltX, double WeltY) const;
  void Zoome(double Faktor);
  // Z: the whole level in the view.
  void Einpassen();

  Sitzung& S_;
  Ids Auswahl_;
  std::vector<Objekt> Ablage_;
  Ansicht Sicht_;
  int Raster_ = 10;
  std::set<platform::EditorKey> Gehalten_;
  int MausX_ = 0, MausY_ = 0;
  Ziehen Ziehen_ = Ziehen::Nichts;
  int StartX_ = 0, StartY_ = 0;   // where the drag began, in the window
  int BewegtX_ = 0, BewegtY_ = 0;  // how far a drag has moved the selection
  std::vector<Fuehrung> Fuehrungen_;
  std::size_t Bahngriff_ = 0;  // which end of the path a drag moves
  int BahnFestX_ = 0, BahnFestY_ = 0;  // the other end's bounds, as the drag began
  bool Beendet_ = false;
};

}  // namespace editor
