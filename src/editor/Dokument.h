#pragma once
// A level file as a document: its objects in file order and its background,
// with everything needed to write it back as it was read. Untouched lines keep
// their bytes, the first line is recomputed, and the byte order mark, the line
// ends, the text encoding and whatever follows the background line stay.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/Objekt.h"
#include "platform/Error.h"

namespace editor {

enum class Kodierung { Utf8, Windows1252 };

// The bytes are no level file the editor can hold (no object count, too few lines).
class Dokumentfehler : public platform::Error {
 public:
  Dokumentfehler(int Zeile, const std::string& Text) : platform::Error(Text), Zeile_(Zeile) {}
  int Zeile() const { return Zeile_; }

 private:
  int Zeile_;
};

class Leveldokument {
 public:
  // Reads a level file's bytes. Throws Dokumentfehler.
  static Leveldokument Lesen(std::string_view Bytes);
  // A small level that can be played: a start marker, ground and the goal.
  static Leveldokument Neu();

  // The file's bytes.
  std::string Bytes() const;

  const std::vector<Objekt>& Objekte() const { return Objekte_; }
  std::size_t Anzahl() const { return Objekte_.size(); }
  const Objekt& operator[](std::size_t Index) const { return Objekte_[Index]; }
  std::optional<std::size_t> Index(std::uint64_t Id) const;
  // The file line of the object at Index: the first object stands on line 2.
  static int Zeile(std::size_t Index) { return static_cast<int>(Index) + 2; }
  int Hintergrundzeile() const { return Zeile(Objekte_.size()); }
  // An object's place among the objects that are not enemies: its place in the
  // game's object list, which fields Nr of obstacles and platforms hold.
  int Listenplatz(std::size_t Index) const;

  const std::string& Hintergrund() const { return Hintergrund_; }
  Kodierung Textkodierung() const { return Kodierung_; }
  // The line end that changed and new lines get: the one of the first line.
  const std::string& Zeilenende() const { return ErstesEnde_; }

  // A fresh id for a new object.
  std::uint64_t NeueId() { return ++LetzteId_; }

  // Whether a line in plain form can be written in the file's encoding.
  bool Schreibbar(std::string_view Text) const;

  // The changes everything else is made of.
  void Einfuegen(std::size_t Index, Objekt O);
  Objekt Entfernen(std::size_t Index);
  Objekt Ersetzen(std::size_t Index, Objekt O);
  // Sets the background's name and returns the old one; the background line
  // keeps its bytes while it names the picture it was read with.
  std::string SetzeHintergrund(std::string Name);

 private:
  std::string Kodiert(const std::string& Utf8) const;

  std::string Bom_;
  std::string ErsteZeile_;  // as read, without the byte order mark
  std::string ErstesEnde_ = "\n";
  std::size_t GeleseneAnzahl_ = 0;
  Kodierung Kodierung_ = Kodierung::Utf8;
  std::vector<Objekt> Objekte_;
  std::string Hintergrund_;
  std::string HintergrundGelesen_;
  std::string HintergrundUrtext_;
  std::string HintergrundEnde_;
  std::string Nachspann_;  // the bytes after the background line
  std::uint64_t LetzteId_ = 0;
};

// Where the teleporters lead: for each type 12, its index and the index of the
// teleporter it leads to, the last one before it with its pair number (as the
// game links them). A type 12 without one is left out.
std::vector<std::pair<std::size_t, std::size_t>> Teleporterwege(const Leveldokument& D);

}  // namespace editor
