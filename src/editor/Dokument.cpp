/*
 * Splits a level's bytes into a count line, object lines, a background line and a remainder, and
 * puts them together again. Lesen keeps the raw text and line end of a line beside its decoded
 * value, and Bytes compares the two to decide whether the raw text can be written or the line must
 * be encoded afresh. Neu runs a built-in text through Lesen. Teleporterwege works on a document
 * already read and depends on the order of its objects.
 */
#include "editor/Dokument.h"

#include <map>

#include "platform/Text.h"
#include "shell/Levelformat.h"

namespace editor {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

struct Rohzeile {
  std::string Text;
  std::string Ende;
};

// The next line of `Bytes` from `Pos` on, as the game splits it: a CR before
// the LF (or at the very end) belongs to the line end.
Rohzeile NaechsteZeile(std::string_view Bytes, std::size_t& Pos) {
  std::size_t Ende = Bytes.find('\n', Pos);
  const bool MitLf = Ende != std::string_view::npos;
  if (!MitLf) Ende = Bytes.size();
  Rohzeile Z{std::string(Bytes.substr(Pos, Ende - Pos)), MitLf ? "\n" : ""};
  // Just one CR is taken off: a text that ends in two CRs before the LF keeps the first.
  if (!Z.Text.empty() && Z.Text.back() == '\r') {
    Z.Text.pop_back();
    Z.Ende.insert(0, "\r");
  }
  Pos = MitLf ? Ende + 1 : Ende;
  return Z;
}

}  // namespace

Leveldokument Leveldokument::Lesen(std::string_view Bytes) {
  if (Bytes.size() > kMaxLevelgroesse) {
    throw Dokumentfehler(0, "the file is larger than " + std::to_string(kMaxLevelgroesse) +
                                " bytes");
  }
  Leveldokument D;
  // Decided once over the whole file: a single line that is not valid UTF-8 makes all lines count
  // as Windows-1252.
  D.Kodierung_ = platform::IsValidUtf8(Bytes) ? Kodierung::Utf8 : Kodierung::Windows1252;
  const auto Dekodiert = [&D](const std::string& Text) {
    return D.Kodierung_ == Kodierung::Utf8 ? Text : platform::Cp1252ToUtf8(Text);
  };
  if (D.Kodierung_ == Kodierung::Utf8 && Bytes.starts_with(kBom)) {
    D.Bom_ = std::string(kBom);
    Bytes.remove_prefix(kBom.size());
  }
  std::size_t Pos = 0;
  if (Bytes.empty()) throw Dokumentfehler(1, "the file is empty");
  Rohzeile Erste = NaechsteZeile(Bytes, Pos);
  int N = 0;
  try {
    N = platform::StrToInt(Dekodiert(Erste.Text));
  } catch (const platform::ConvertError& e) {
    throw Dokumentfehler(1, std::string("the number of objects: ") + e.what());
  }
  if (N < 1) throw Dokumentfehler(1, "the number of objects is " + std::to_string(N));
  D.ErsteZeile_ = std::move(Erste.Text);
  if (!Erste.Ende.empty() && Erste.Ende.back() == '\n') D.ErstesEnde_ = Erste.Ende;
  for (int i = 0; i < N; ++i) {
    if (Pos >= Bytes.size()) {
      throw Dokumentfehler(i + 1, "the file ends after line " + std::to_string(i + 1) +
                                      ", but line 1 announces " + std::to_string(N) +
                                      " objects");
    }
    Rohzeile Z = NaechsteZeile(Bytes, Pos);
    Objekt O = Objekt::AusZeile(Dekodiert(Z.Text));
    O.Id = D.NeueId();
    O.Urtext = std::move(Z.Text);
    O.Zeilenende = std::move(Z.Ende);
    D.Objekte_.push_back(std::move(O));
  }
  if (Pos >= Bytes.size()) {
    throw Dokumentfehler(N + 1, "the file ends after line " + std::to_string(N + 1) +
                                    " without the background's line");
  }
  Rohzeile Hg = NaechsteZeile(Bytes, Pos);
  // The name is kept twice, so that Bytes can tell whether it has changed since.
  D.Hintergrund_ = D.HintergrundGelesen_ = Dekodiert(Hg.Text);
  D.HintergrundUrtext_ = std::move(Hg.Text);
  D.HintergrundEnde_ = std::move(Hg.Ende);
  D.Nachspann_ = std::string(Bytes.substr(Pos));
  D.GeleseneAnzahl_ = static_cast<std::size_t>(N);
  return D;
}

Leveldokument Leveldokument::Neu() {
  Leveldokument D = Lesen(
      "5\n"
      "1,100,140,40,1,100,1,0,false,start,\n"
      "7,0,40,200,1,80,1,0,false,boden,1,\n"
      "7,200,40,200,1,80,1,0,false,boden,2,\n"
      "7,400,40,200,1,80,1,0,false,boden,3,\n"
      "15,470,160,60,1,120,1,0,false,ziel,\n"
      "himmel\n");
  // Nothing of it is on disk yet: every line is new.
  for (Objekt& O : D.Objekte_) O.Urtext.reset();
  return D;
}

std::optional<std::size_t> Leveldokument::Index(std::uint64_t Id) const {
  for (std::size_t i = 0; i < Objekte_.size(); ++i) {
    if (Objekte_[i].Id == Id) return i;
  }
  return std::nullopt;
}

int Leveldokument::Listenplatz(std::size_t Index) const {
  int Platz = 0;
  for (std::size_t i = 0; i < Index && i < Objekte_.size(); ++i) {
    if (!Objekte_[i].IstGegner()) ++Platz;
  }
  return Platz;
}

std::string Leveldokument::Kodiert(const std::string& Utf8) const {
  if (Kodierung_ == Kodierung::Utf8) return Utf8;
  // Only lines that pass Schreibbar reach here.
  return platform::Utf8ToCp1252(Utf8).value_or(Utf8);
}

bool Leveldokument::Schreibbar(std::string_view Text) const {
  return Kodierung_ == Kodierung::Utf8 ? platform::IsValidUtf8(Text)
                                       : platform::Utf8ToCp1252(Text).has_value();
}

std::string Leveldokument::Bytes() const {
  std::string Aus = Bom_;
  // The count keeps its spelling while as many objects are held as were read, also after one was
  // removed and another added.
  Aus += Objekte_.size() == GeleseneAnzahl_ ? ErsteZeile_ : std::to_string(Objekte_.size());
  Aus += ErstesEnde_;
  for (const Objekt& O : Objekte_) {
    const bool Unberuehrt =
        O.Urtext && [&] {
          // The raw line is parsed again and compared by its fields, so a change that is taken
          // back brings the old bytes back, too.
          const Objekt Gelesen = Objekt::AusZeile(
              Kodierung_ == Kodierung::Utf8 ? *O.Urtext : platform::Cp1252ToUtf8(*O.Urtext));
          return Gelesen.Felder == O.Felder && Gelesen.Rest == O.Rest;
        }();
    Aus += Unberuehrt ? *O.Urtext + O.Zeilenende : Kodiert(O.Normalform()) + ErstesEnde_;
  }
  Aus += Hintergrund_ == HintergrundGelesen_ ? HintergrundUrtext_ : Kodiert(Hintergrund_);
  Aus += HintergrundEnde_;
  return Aus + Nachspann_;
}

void Leveldokument::Einfuegen(std::size_t Index, Objekt O) {
  Objekte_.insert(Objekte_.begin() + static_cast<std::ptrdiff_t>(Index), std::move(O));
}

Objekt Leveldokument::Entfernen(std::size_t Index) {
  // Index must name an object, as nothing checks it here; the ones behind it move up by one place.
  Objekt O = std::move(Objekte_[Index]);
  Objekte_.erase(Objekte_.begin() + static_cast<std::ptrdiff_t>(Index));
  return O;
}

Objekt Leveldokument::Ersetzen(std::size_t Index, Objekt O) {
  // The swap leaves the former object in O, which goes back to the caller.
  std::swap(Objekte_[Index], O);
  return O;
}

std::string Leveldokument::SetzeHintergrund(std::string Name) {
  std::swap(Hintergrund_, Name);
  return Name;
}

std::vector<std::pair<std::size_t, std::size_t>> Teleporterwege(const Leveldokument& D) {
  std::vector<std::pair<std::size_t, std::size_t>> Wege;
  std::map<int, std::size_t> Letzter;  // pair number: the last teleporter so far
  for (std::size_t i = 0; i < D.Anzahl(); ++i) {
    const int Typ = D[i].Typ();
    const auto Nr = D[i].Zahl(8);
    if ((Typ != 12 && Typ != 13) || !Nr) continue;
    // The search comes before this teleporter is recorded, or it would lead to itself. With types
    // 13, 12, 12 at places 0, 1, 2, all of pair number 4, the result is (1, 0) and (2, 1).
    if (const auto Partner = Letzter.find(*Nr); Typ == 12 && Partner != Letzter.end()) {
      Wege.emplace_back(i, Partner->second);
    }
    Letzter[*Nr] = i;
  }
  return Wege;
}

}  // namespace editor
