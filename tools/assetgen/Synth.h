#pragma once
// Sound effects from short synthesiser descriptions. A .syn file lists sounds;
// each is a sum of voices (tones, note sequences, noise) with pitch sweeps,
// vibrato and simple envelopes. The tool writes 16-bit mono PCM WAV files.

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kSampleRate = 22050;

// Frequency of a note name like "A4" (440 Hz), "C#5" or "Bb3", or of a number in Hz.
double Frequency(const std::string& word);
// MIDI key number of a note name: "C4" is 60.
int NoteNumber(const std::string& word);

struct Voice {
  double at = 0;        // start, seconds
  double length = 0.1;  // seconds
  double from = 440;    // Hz at the start
  double to = 440;      // Hz at the end (exponential sweep)
  std::string wave = "square";  // sine, square, triangle, saw, noise
  double volume = 0.5;
  double attack = 0.005;
  double release = 0.03;
  double decay = 0;  // time constant of an exponential fade, 0 for none
  double duty = 0.5;
  double vibratoRate = 0;
  double vibratoDepth = 0;  // fraction of the frequency
  double cutoff = 0;        // one-pole low-pass in Hz, 0 for none
  double cutoffTo = 0;
};

struct Sound {
  std::string name;
  int line = 0;
  std::vector<Voice> voices;
};

std::vector<Sound> ParseSounds(const std::filesystem::path& file);
// Mixes the voices, normalised to a common loudness.
std::vector<float> Render(const Sound& sound);
std::string EncodeWav(const std::vector<float>& samples, int rate);

// Parses `file`, checks each sound's length and writes NAME.wav into `outDir`.
std::vector<std::string> WriteSounds(const std::filesystem::path& file,
                                     const std::filesystem::path& outDir);

}  // namespace assetgen
