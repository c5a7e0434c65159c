/*
 * Turns a text description of sounds into WAV files. WriteSounds drives the work: ParseSounds
 * reads the whole file into Sounds, each a list of Voices with defaults filled in and ranges
 * checked, then each sound is measured by Duration, mixed by Render, packed by EncodeWav and
 * written. A seq line is expanded while parsing into one Voice per note, so Render knows nothing
 * of sequences. Parse errors are thrown as std::invalid_argument and gain their file and line in
 * ParseSounds.
 */
#include "Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "Source.h"

namespace assetgen {

namespace {
// Bounds in seconds, both inclusive, for what Duration returns, so its 0.02 s tail counts towards
// them.
constexpr double kMinLength = 0.3;
constexpr double kMaxLength = 2.0;
// Level of the loudest sample after mixing, with 1.0 as full scale; in the 16-bit file it becomes
// about 26214.
constexpr double kPeak = 0.8;
}  // namespace

int NoteNumber(const std::string& word) {
  // Semitones above C within an octave. Octave numbers change at C, not at A, so A and B have the
  // highest values.
  static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (word.size() < 2) throw std::invalid_argument("'" + word + "' is not a note");
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  if (letter < 'A' || letter > 'G') throw std::invalid_argument("'" + word + "' is not a note");
  int key = kSteps[letter - 'A'];
  // Accidentals add up, and may lead out of the octave: "Cb4" is 0 - 1 + 60 = 59, the same key as
  // "B3". Only the first letter is the note, so "bb3" is B flat, 58.
  std::size_t i = 1;
  while (i < word.size() && (word[i] == '#' || word[i] == 'b')) key += word[i++] == '#' ? 1 : -1;
  if (i >= word.size()) throw std::invalid_argument("'" + word + "' has no octave");
  int octave = 0;
  try {
    octave = ToInt(word.substr(i));
  } catch (const std::invalid_argument&) {
    throw std::invalid_argument("'" + word + "' is not a note");
  }
  return 12 * (octave + 1) + key;
}

double Frequency(const std::string& word) {
  if (!word.empty() && std::isalpha(static_cast<unsigned char>(word[0]))) {
    // Key 69 is A4, and twelve keys double the frequency: "A5" is key 81 and gives 880 Hz.
    return 440.0 * std::pow(2.0, (NoteNumber(word) - 69) / 12.0);
  }
  const double hz = ToDouble(word);
  if (hz <= 0) throw std::invalid_argument("a frequency must be positive");
  return hz;
}

namespace {

Voice ParseVoice(const Options& o, const std::string& wave) {
  Voice v;
  // `wave` is only the default for the kind of line; an explicit wave= wins, even on a noise line.
  v.wave = o.Get("wave", wave);
  if (v.wave != "sine" && v.wave != "square" && v.wave != "triangle" && v.wave != "saw" &&
      v.wave != "noise") {
    throw std::invalid_argument("unknown wave '" + v.wave + "'");
  }
  v.at = o.Number("at", 0);
  v.length = o.Number("len", 0.1);
  v.from = Frequency(o.Get("f", v.wave == "noise" ? "8000" : "440"));
  // Without `to` both ends are equal and the pitch stays level. Here `to` is a note name or Hz;
  // the semitones of a seq have been converted before this call.
  v.to = o.Has("to") ? Frequency(o.Get("to", "")) : v.from;
  v.volume = o.Number("vol", 0.5);
  v.attack = o.Number("attack", 0.005);
  v.release = o.Number("release", 0.03);
  v.decay = o.Number("decay", 0);
  v.duty = o.Number("duty", 0.5);
  v.cutoff = o.Number("cut", 0);
  // Defaults to the starting cutoff, which makes the filter constant.
  v.cutoffTo = o.Number("cutto", v.cutoff);
  if (o.Has("vib")) {
    const std::string vib = o.Get("vib", "");
    const std::size_t colon = vib.find(':');
    if (colon == std::string::npos) throw std::invalid_argument("vib is RATE:DEPTH");
    v.vibratoRate = ToDouble(vib.substr(0, colon));
    v.vibratoDepth = ToDouble(vib.substr(colon + 1));
  }
  // Render divides by the length, so it must be above zero. Attack, release and decay may be 0,
  // which switches that part of the envelope off.
  if (v.at < 0 || v.length <= 0 || v.volume < 0 || v.attack < 0 || v.release < 0 ||
      v.decay < 0 || v.duty <= 0 || v.duty >= 1) {
    throw std::invalid_argument("a value is out of range");
  }
  return v;
}

const char* const kVoiceKeys[] = {"wave", "at",  "len",  "f",   "to",  "vol",  "attack", "release",
                                  "decay", "duty", "cut", "cutto", "vib", "step", "notes"};

// ParseVoice looks up only the names it knows and falls back to defaults, so without this check a
// misspelt option would be ignored silently.
void CheckKeys(const Options& o) {
  for (const auto& [key, value] : o.values) {
    if (std::find(std::begin(kVoiceKeys), std::end(kVoiceKeys), key) == std::end(kVoiceKeys)) {
      throw std::invalid_argument("unknown option '" + key + "'");
    }
  }
  if (!o.plain.empty()) throw std::invalid_argument("unknown word '" + o.plain[0] + "'");
}

}  // namespace

std::vector<Sound> ParseSounds(const std::filesystem::path& file) {
  std::vector<Sound> sounds;
  for (const Line& line : ReadLines(file)) {
    if (line.text.empty()) continue;
    try {
      const auto w = Words(line.text);
      // StripComment has trimmed the blanks, so a text that is not empty holds at least one word
      // and w[0] exists.
      if (w[0] == "sound") {
        if (line.indent != 0) throw std::invalid_argument("'sound' must start its line");
        if (w.size() != 2) throw std::invalid_argument("sound needs exactly one name");
        for (const Sound& s : sounds) {
          if (s.name == w[1]) throw std::invalid_argument(w[1] + " is made twice");
        }
        // The line number is kept for errors that show up only later: a sound without voices, or
        // one of the wrong length.
        sounds.push_back(Sound{w[1], line.number, {}});
        continue;
      }
      if (sounds.empty()) throw std::invalid_argument("a voice before the first sound");
      const Options o = ParseOptions(w, 1);
      CheckKeys(o);
      if (w[0] == "tone") {
        sounds.back().voices.push_back(ParseVoice(o, "square"));
      } else if (w[0] == "noise") {
        sounds.back().voices.push_back(ParseVoice(o, "noise"));
      } else if (w[0] == "seq") {
        // A run of notes `step` seconds apart; "r" is a rest. Every other option
        // applies to each note, and `to` is a sweep in semitones for each note.
        const double step = o.Number("step", 0.1);
        double at = o.Number("at", 0);
        std::stringstream notes(o.Get("notes", ""));
        std::string note;
        int count = 0;
        // With at=0 and step=0.1, "C4,r,E4" puts C4 at 0 and E4 at 0.2 s; the rest only moves the
        // time on. An empty entry between two commas fails in Frequency.
        while (std::getline(notes, note, ',')) {
          if (note != "r") {
            // Each note is a copy of the seq's options with its own start and pitch, so ParseVoice
            // can treat it as a plain tone.
            Options one = o;
            one.values.erase("notes");
            one.values.erase("step");
            one.values["at"] = std::to_string(at);
            one.values["f"] = note;
            if (o.Has("to")) {
              const double bend = ToDouble(o.Get("to", "0"));
              // Semitones become an end frequency in Hz: A4 with to=12 ends at 880, with to=-12 at
              // 220.
              one.values["to"] = std::to_string(Frequency(note) * std::pow(2.0, bend / 12.0));
            }
            // A tenth of the step stays silent, so that repeated notes are heard apart.
            if (!o.Has("len")) one.values["len"] = std::to_string(step * 0.9);
            sounds.back().voices.push_back(ParseVoice(one, "square"));
          }
          at += step;
          ++count;
        }
        if (count == 0) throw std::invalid_argument("seq needs notes=...");
      } else {
        throw std::invalid_argument("unknown voice '" + w[0] + "' (tone, seq or noise)");
      }
    } catch (const std::invalid_argument& e) {
      // SourceError derives from runtime_error, not invalid_argument, so this handler does not
      // catch its own kind.
      throw SourceError(file.string(), line.number, e.what());
    }
  }
  // Checked after the loop because a sound is complete only when the next one starts or the file
  // ends.
  for (const Sound& s : sounds) {
    if (s.voices.empty()) throw SourceError(file.string(), s.line, s.name + " has no voices");
  }
  if (sounds.empty()) throw SourceError(file.string(), 0, "the file makes no sound");
  return sounds;
}

namespace {

// The latest end among the voices, not their sum, since voices may overlap. Render sizes its
// buffer by this and WriteSounds checks it, so both go by the same length.
double Duration(const Sound& sound) {
  double end = 0;
  for (const Voice& v : sound.voices) end = std::max(end, v.at + v.length);
  return end + 0.02;
}

// Noise holds each random value for one period of the voice's frequency, the
// way old sound chips made noise; a high frequency gives a hiss, a low one a rumble.
class Noise {
 public:
  double Next() {
    // A xorshift generator. The state must not be 0, because it would then stay 0; the fixed start
    // makes each run give the same noise.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the low 16 bits evenly to -1 (for 0) up to 1 (for 65535).
    return static_cast<double>(state_ & 0xFFFF) / 32767.5 - 1.0;
  }

 private:
  unsigned state_ = 0x9E3779B9u;
};

}  // namespace

std::vector<float> Render(const Sound& sound) {
  const std::size_t total = static_cast<std::size_t>(Duration(sound) * kSampleRate);
  std::vector<double> mix(total, 0.0);
  Noise noise;
  for (const Voice& v : sound.voices) {
    const std::size_t first = static_cast<std::size_t>(v.at * kSampleRate);
    const std::size_t count = static_cast<std::size_t>(v.length * kSampleRate);
    // Phase is counted in cycles, not radians. Phase, held noise value and filter state start
    // afresh for each voice, while the generator runs on, so two noise voices differ.
    double phase = 0;
    double held = noise.Next();
    double low = 0;
    for (std::size_t i = 0; i < count && first + i < total; ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      const double along = t / v.length;
      // The sweep is even in pitch, not in Hz: from 440 to 880 it passes about 622 Hz halfway.
      double hz = v.from * std::pow(v.to / v.from, along);
      if (v.vibratoDepth > 0) {
        hz *= 1.0 + v.vibratoDepth * std::sin(2 * std::numbers::pi * v.vibratoRate * t);
      }
      // Summed step by step rather than computed as hz * t, because hz changes and the wave would
      // otherwise jump. At 440 Hz each sample adds about 0.02, so a cycle takes about 50 samples.
      phase += hz / kSampleRate;
      double s = 0;
      if (v.wave == "noise") {
        // This must come before the phase is wrapped below, since a phase of 1 or more is the sign
        // that a period has ended.
        if (phase >= 1.0) held = noise.Next();
        s = held;
      } else {
        const double p = phase - std::floor(phase);
        if (v.wave == "sine") s = std::sin(2 * std::numbers::pi * p);
        else if (v.wave == "square") s = p < v.duty ? 1.0 : -1.0;
        else if (v.wave == "triangle") s = p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        else s = 2 * p - 1;  // saw
      }
      phase -= std::floor(phase);
      if (v.cutoff > 0) {
        const double cut = v.cutoff * std::pow(v.cutoffTo / v.cutoff, along);
        // The share of the gap to the input that the filter closes per sample: a cutoff of 1000 Hz
        // gives about 0.25. A lower cutoff gives a smaller share and a duller sound.
        const double k = 1.0 - std::exp(-2 * std::numbers::pi * cut / kSampleRate);
        low += k * (s - low);
        s = low;
      }
      double env = 1.0;
      // The three parts multiply, so a short voice may still be rising when its release begins.
      // With len=0.1 and release=0.03 the fall starts at 0.07 s and is at half by 0.085 s.
      if (v.attack > 0 && t < v.attack) env = t / v.attack;
      if (v.decay > 0) env *= std::exp(-t / v.decay);
      const double left = v.length - t;
      if (v.release > 0 && left < v.release) env *= std::max(0.0, left / v.release);
      mix[first + i] += v.volume * env * s;
    }
  }
  double peak = 0;
  for (const double s : mix) peak = std::max(peak, std::abs(s));
  // Because the mix is scaled to its peak, `vol` sets only the balance between the voices of one
  // sound; a lone voice comes out equally loud at 0.2 and 0.9. A silent mix gets gain 0 instead of
  // a division by zero.
  const double gain = peak > 0 ? kPeak / peak : 0;
  std::vector<float> out(total);
  const std::size_t fade = kSampleRate / 500;  // 2 ms against clicks
  for (std::size_t i = 0; i < total; ++i) {
    double s = mix[i] * gain;
    // Integer division makes the fade 44 samples. The first and the last sample are exactly 0.
    if (i < fade) s *= static_cast<double>(i) / fade;
    if (total - i <= fade) s *= static_cast<double>(total - i - 1) / fade;
    out[i] = static_cast<float>(s);
  }
  return out;
}

std::string EncodeWav(const std::vector<float>& samples, int rate) {
  std::string out;
  const unsigned long data = samples.size() * 2;
  out += "RIFF";
  // The RIFF size counts all that follows its own field: 36 more header bytes and the samples.
  // 1000 samples give 2000 bytes of data and 2036 here.
  PutU32(out, 36 + data);
  out += "WAVEfmt ";
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, static_cast<unsigned long>(rate));
  // Bytes per second, followed by bytes per sample frame and bits per sample; all three follow
  // from 16-bit mono and must change together.
  PutU32(out, static_cast<unsigned long>(rate) * 2);
  PutU16(out, 2);
  PutU16(out, 16);
  out += "data";
  PutU32(out, data);
  for (const float s : samples) {
    // The clamp keeps the result within -32767 to 32767, so the cast to 16 bits cannot wrap. -1.0
    // becomes 0x8001 and is stored as 01 80.
    const long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
    PutU16(out, static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
  }
  return out;
}

std::vector<std::string> WriteSounds(const std::filesystem::path& file,
                                     const std::filesystem::path& outDir) {
  std::vector<std::string> written;
  // The whole file is parsed first, so a syntax error writes nothing. Lengths are checked one
  // sound at a time, so sounds before a rejected one are already written.
  for (const Sound& sound : ParseSounds(file)) {
    const double seconds = Duration(sound);
    // A sound made of one voice with the default len=0.1 lasts 0.12 s and is refused.
    if (seconds < kMinLength || seconds > kMaxLength) {
      std::ostringstream why;
      why << sound.name << " lasts " << seconds << " s; effects last from " << kMinLength
          << " to " << kMaxLength << " s";
      throw SourceError(file.string(), sound.line, why.str());
    }
    WriteFile(outDir / (sound.name + ".wav"), EncodeWav(Render(sound), kSampleRate));
    // The names are returned without outDir, in the order of the source file.
    written.push_back(sound.name + ".wav");
  }
  return written;
}

}  // namespace assetgen
