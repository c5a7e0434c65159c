#pragma once
// Small real sound files for the sound tests, and the analysis of what the
// disk audio driver wrote.

#include <filesystem>
#include <vector>

// A 16-bit mono WAV at 22050 Hz: a sine of `Frequenz` Hz for `Sekunden`.
void SchreibeWav(const std::filesystem::path& Datei, double Frequenz, double Sekunden,
                 double Lautstaerke = 0.8);

// A standard MIDI file of one voice: the notes one after the other, loud, with
// the General MIDI instrument `Programm` (0 piano, 73 flute).
struct Note {
  int Hoehe;  // MIDI note number, 60 = middle C
  double Sekunden;
};
void SchreibeMidi(const std::filesystem::path& Datei, const std::vector<Note>& Noten,
                  int Programm = 0);
// A piano playing four notes a second for `Sekunden`.
void SchreibeMidi(const std::filesystem::path& Datei, double Sekunden);

// The samples of a 16-bit mono PCM WAV file in -1..1, and its rate.
std::vector<float> LiesWav(const std::filesystem::path& Datei, int& Rate);

// Raw signed 16-bit little-endian stereo samples, folded to mono in -1..1.
std::vector<float> LiesRohton(const std::filesystem::path& Datei);

// The root mean square of samples [Von, Bis), given in seconds at `Rate`.
double Effektivwert(const std::vector<float>& Ton, int Rate, double Von, double Bis);

// The amplitude of the `Frequenz` component of samples [Von, Bis) (Goertzel).
double Anteil(const std::vector<float>& Ton, int Rate, double Frequenz, double Von, double Bis);
