/*
 * Writes small WAV and MIDI files byte by byte and measures recorded sound. Both writers build the
 * payload first, because its size stands in the header before it; numbers go through one helper
 * that handles either byte order, little-endian for WAV and big-endian for MIDI. The readers turn
 * 16-bit samples into floats, which the two measuring functions take together with the rate and a
 * time span in seconds.
 */
#include "support/Klangdateien.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <string>

namespace {

// Appends the lowest `Bytes` bytes of the value. With two bytes, 480 (0x01E0) becomes 01 E0 in
// big-endian order and E0 01 in little-endian.
void Wort(std::string& Aus, std::uint32_t Wert, int Bytes, bool GrossesEnde) {
  for (int i = 0; i < Bytes; ++i) {
    const int Schub = GrossesEnde ? 8 * (Bytes - 1 - i) : 8 * i;
    Aus += static_cast<char>((Wert >> Schub) & 0xFF);
  }
}

// Seven bits go into a byte, highest group first, and the top bit marks that more bytes follow:
// 480 gives 83 60, and 0 still gives one byte.
void Laenge(std::string& Aus, std::uint32_t Wert) {  // MIDI variable-length number
  std::string Teile(1, static_cast<char>(Wert & 0x7F));
  while ((Wert >>= 7) != 0) Teile.insert(Teile.begin(), static_cast<char>(0x80 | (Wert & 0x7F)));
  Aus += Teile;
}

// Turns seconds into sample indices, held within 0 and the sample count. The order of the two is
// not checked, so callers treat an end at or before the start as empty.
std::pair<std::size_t, std::size_t> Bereich(const std::vector<float>& Ton, int Rate, double Von,
                                            double Bis) {
  const auto Index = [&](double s) {
    return std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0.0, s) * Rate), 0,
                                   Ton.size());
  };
  return {Index(Von), Index(Bis)};
}

}  // namespace

void SchreibeWav(const std::filesystem::path& Datei, double Frequenz, double Sekunden,
                 double Lautstaerke) {
  constexpr int kRate = 22050;
  const auto Anzahl = static_cast<std::uint32_t>(Sekunden * kRate);
  std::string Daten;
  for (std::uint32_t i = 0; i < Anzahl; ++i) {
    const double Wert = Lautstaerke * std::sin(2 * std::numbers::pi * Frequenz * i / kRate);
    // A volume of up to 1 stays within 16 bits: the default 0.8 peaks near 26213.
    Wort(Daten, static_cast<std::uint16_t>(static_cast<std::int16_t>(Wert * 32767)), 2, false);
  }
  std::string Aus = "RIFF";
  // The size counts what follows this field: 4 bytes for WAVE, 24 for the fmt chunk and 8 for the
  // data chunk's header, plus the samples.
  Wort(Aus, 36 + static_cast<std::uint32_t>(Daten.size()), 4, false);
  Aus += "WAVEfmt ";
  Wort(Aus, 16, 4, false);
  Wort(Aus, 1, 2, false);  // PCM
  Wort(Aus, 1, 2, false);  // mono
  Wort(Aus, kRate, 4, false);
  // Bytes per second; the next two fields are bytes per sample frame and bits per sample.
  Wort(Aus, kRate * 2, 4, false);
  Wort(Aus, 2, 2, false);
  Wort(Aus, 16, 2, false);
  Aus += "data";
  Wort(Aus, static_cast<std::uint32_t>(Daten.size()), 4, false);
  std::ofstream(Datei, std::ios::binary) << Aus + Daten;
}

void SchreibeMidi(const std::filesystem::path& Datei, const std::vector<Note>& Noten,
                  int Programm) {
  constexpr int kViertel = 480;  // ticks per quarter; tempo 250 ms a quarter
  std::string Spur;
  // In a track every event is preceded by its distance in ticks from the one before, so a 0 here
  // means at once.
  Laenge(Spur, 0);
  Spur += "\xFF\x51\x03";
  Wort(Spur, 250000, 3, true);
  Laenge(Spur, 0);
  Spur += std::string{'\xC0', static_cast<char>(Programm)};
  for (const Note& N : Noten) {
    const char Hoehe = static_cast<char>(N.Hoehe);
    Laenge(Spur, 0);
    Spur += std::string{'\x90', Hoehe, '\x7F'};
    // At 250 ms a quarter, one second is 4 * 480 = 1920 ticks, and a note of 0.25 s lasts 480.
    // Fractions of a tick are cut off.
    Laenge(Spur, static_cast<std::uint32_t>(N.Sekunden * 4 * kViertel));
    Spur += std::string{'\x80', Hoehe, '\x40'};
  }
  Laenge(Spur, 0);
  // The length is given because the end-of-track event closes with a zero byte, at which a plain
  // literal would stop.
  Spur += std::string("\xFF\x2F\x00", 3);

  std::string Aus = "MThd";
  Wort(Aus, 6, 4, true);
  Wort(Aus, 0, 2, true);  // format 0
  Wort(Aus, 1, 2, true);
  Wort(Aus, kViertel, 2, true);
  Aus += "MTrk";
  Wort(Aus, static_cast<std::uint32_t>(Spur.size()), 4, true);
  std::ofstream(Datei, std::ios::binary) << Aus + Spur;
}

void SchreibeMidi(const std::filesystem::path& Datei, double Sekunden) {
  std::vector<Note> Noten;
  const int Hoehen[] = {48, 52, 55, 60};
  // At least one note is written, even for 0 seconds; 1.5 seconds give six, going round the four
  // pitches.
  for (int i = 0; i < std::max(1, static_cast<int>(Sekunden * 4)); ++i) {
    Noten.push_back({Hoehen[i % 4], 0.25});
  }
  SchreibeMidi(Datei, Noten);
}

std::vector<float> LiesWav(const std::filesystem::path& Datei, int& Rate) {
  std::ifstream Ein(Datei, std::ios::binary);
  const std::string Roh((std::istreambuf_iterator<char>(Ein)), std::istreambuf_iterator<char>());
  const auto Zahl = [&](std::size_t i, int Bytes) {
    std::uint32_t Wert = 0;
    for (int k = Bytes - 1; k >= 0; --k) Wert = (Wert << 8) | static_cast<std::uint8_t>(Roh[i + k]);
    return Wert;
  };
  std::vector<float> Ton;
  Rate = 0;
  // Walk the chunks: "fmt " gives the rate, "data" the samples.
  for (std::size_t i = 12; i + 8 <= Roh.size();) {
    const std::string Name = Roh.substr(i, 4);
    const std::uint32_t Groesse = Zahl(i + 4, 4);
    // The rate lies behind the 8-byte chunk header and two 2-byte fields, format and channels.
    // Without this chunk it stays 0.
    if (Name == "fmt ") Rate = static_cast<int>(Zahl(i + 12, 4));
    if (Name == "data") {
      // Also bounded by the file's end, so a chunk size larger than the rest of the file reads
      // just what is there.
      for (std::size_t k = i + 8; k + 1 < std::min<std::size_t>(Roh.size(), i + 8 + Groesse); k += 2) {
        Ton.push_back(static_cast<std::int16_t>(Zahl(k, 2)) / 32768.0f);
      }
    }
    // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
    i += 8 + Groesse + (Groesse & 1);
  }
  return Ton;
}

std::vector<float> LiesRohton(const std::filesystem::path& Datei) {
  std::ifstream Ein(Datei, std::ios::binary);
  const std::string Roh((std::istreambuf_iterator<char>(Ein)), std::istreambuf_iterator<char>());
  std::vector<float> Ton;
  Ton.reserve(Roh.size() / 4);
  const auto Probe = [&](std::size_t i) {
    const auto Wert = static_cast<std::int16_t>(static_cast<std::uint8_t>(Roh[i]) |
                                                (static_cast<std::uint8_t>(Roh[i + 1]) << 8));
    return Wert / 32768.0f;
  };
  // One frame is four bytes, left then right; an incomplete frame at the end is ignored.
  for (std::size_t i = 0; i + 3 < Roh.size(); i += 4) Ton.push_back((Probe(i) + Probe(i + 2)) / 2);
  return Ton;
}

double Effektivwert(const std::vector<float>& Ton, int Rate, double Von, double Bis) {
  const auto [A, B] = Bereich(Ton, Rate, Von, Bis);
  if (B <= A) return 0.0;
  double Summe = 0.0;
  for (std::size_t i = A; i < B; ++i) Summe += double{Ton[i]} * Ton[i];
  return std::sqrt(Summe / static_cast<double>(B - A));
}

double Anteil(const std::vector<float>& Ton, int Rate, double Frequenz, double Von, double Bis) {
  const auto [A, B] = Bereich(Ton, Rate, Von, Bis);
  if (B <= A) return 0.0;
  // The angle by which the sought frequency advances from one sample to the next.
  const double w = 2 * std::numbers::pi * Frequenz / Rate;
  const double c = 2 * std::cos(w);
  double s1 = 0.0, s2 = 0.0;
  for (std::size_t i = A; i < B; ++i) {
    const double s0 = Ton[i] + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // The squared magnitude of the component. Rounding can push it just below zero, hence the max
  // before the root. Scaling by 2 / count makes it an amplitude: a sine of amplitude 0.8 over
  // whole periods gives about 0.8.
  const double Leistung = s1 * s1 + s2 * s2 - c * s1 * s2;
  return 2 * std::sqrt(std::max(0.0, Leistung)) / static_cast<double>(B - A);
}
