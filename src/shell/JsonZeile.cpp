#include "shell/JsonZeile.h"

#include <array>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace {

// What the library writes for the value, for the cases written by it.
template <class T>
std::string Bibliothek(const T& Wert) {
  return nlohmann::ordered_json(Wert).dump(-1, ' ', false,
                                           nlohmann::ordered_json::error_handler_t::replace);
}

// Printable ASCII without quote and backslash: written as it is.
constexpr std::array<bool, 256> kSchlicht = [] {
  std::array<bool, 256> Tabelle{};
  for (int c = 0x20; c <= 0x7E; ++c) Tabelle[c] = c != '"' && c != '\\';
  return Tabelle;
}();

bool Schlicht(std::string_view Text) {
  bool Alle = true;
  for (const char c : Text) Alle &= kSchlicht[static_cast<unsigned char>(c)];
  return Alle;
}

}  // namespace

void JsonZeile::Schreibe(std::int64_t Wert) {
  char Ziffern[24];
  const auto Ende = std::to_chars(Ziffern, Ziffern + sizeof Ziffern, Wert).ptr;
  Text_.append(Ziffern, Ende);
}

void JsonZeile::Schreibe(double Wert) {
  // A whole number of up to 15 digits comes out as its digits and ".0"; zero
  // keeps its sign.
  if (Wert == 0.0) {
    Text_ += std::signbit(Wert) ? "-0.0" : "0.0";
  } else if (std::fabs(Wert) < 1e15 && std::trunc(Wert) == Wert) {
    Schreibe(static_cast<std::int64_t>(Wert));
    Text_ += ".0";
  } else {
    Text_ += Bibliothek(Wert);
  }
}

void JsonZeile::Schreibe(std::string_view Wert) {
  if (Schlicht(Wert)) {
    Text_ += '"';
    Text_ += Wert;
    Text_ += '"';
  } else {
    Text_ += Bibliothek(std::string(Wert));
  }
}
