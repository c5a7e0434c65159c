/*
 * Turns a line-based song text into a standard MIDI file, and can read MIDI bytes back to sum them
 * up. The parser gathers channels, then parts whose events are timed from the part's own start,
 * then sections that loop and transpose those parts; at the end it lays the played sections end to
 * end as notes in song time. Names are looked up as lines are read, so a channel must stand before
 * its parts, a part before its sections and a section before the play line. Encoding writes one
 * conductor track for name, meter and tempo, then one track per channel. A song that is too short
 * or has no drums is refused before anything is written.
 */
#include "Music.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <stdexcept>

#include "Source.h"
#include "Synth.h"

namespace assetgen {

namespace {

constexpr long kWhole = 4 * kTicksPerQuarter;
// Counted from 0, so this is the channel that song files call 10.
constexpr int kDrumChannel = 9;
constexpr double kMinSeconds = 60.0;

// One sounding key, timed in ticks from the start of its part and still straight. Build adds the
// song position, transpose, swing and the final velocity.
struct PartEvent {
  long start = 0;
  long length = 0;
  int key = 60;
  int velocity = 90;
};

struct Part {
  std::string name;
  int channel = 0;  // index into Song::channels
  bool drums = false;
  // A whole number of bars and above zero, which Walk and ParseDrums enforce; sections divide by
  // it.
  long length = 0;
  std::vector<PartEvent> events;
};

struct SectionPart {
  // Points into the parser's part map, whose elements stay in place when more parts are added.
  const Part* part = nullptr;
  int transpose = 0;
};

struct Section {
  std::string name;
  int bars = 0;
  double tempo = 0;  // 0 keeps the tempo
  std::vector<SectionPart> parts;
};

// "4", "8.", "2+8", "12" (a triplet eighth): a length in ticks.
long ParseDuration(const std::string& text) {
  // Splits at '+' and sums the pieces, so "2+8" is a half plus an eighth, five eighths of a whole
  // note.
  long total = 0;
  std::stringstream pieces(text);
  std::string piece;
  while (std::getline(pieces, piece, '+')) {
    std::size_t dots = 0;
    while (!piece.empty() && piece.back() == '.') {
      piece.pop_back();
      ++dots;
    }
    const int denominator = ToInt(piece);
    // The denominator must divide a whole note exactly. A rounded length would slowly drift and
    // make the exact bar checks in Walk fail.
    if (denominator <= 0 || kWhole % denominator != 0) {
      throw std::invalid_argument("'/" + text + "' is not a length we can write");
    }
    long value = kWhole / denominator;
    // The first dot adds half the value, the next a quarter, and so on: "4." is a quarter plus an
    // eighth, "4.." adds a sixteenth more. An odd tick count cannot be halved exactly and is
    // refused.
    long add = value;
    for (std::size_t d = 0; d < dots; ++d) {
      if (add % 2) throw std::invalid_argument("'/" + text + "' is dotted too often");
      add /= 2;
      value += add;
    }
    total += value;
  }
  if (total <= 0) throw std::invalid_argument("'/" + text + "' has no length");
  return total;
}

// Strips the trailing marks of a token: ! accent, ? soft, ' short.
struct Marks {
  // A change to the part's own velocity, not a velocity in itself. Build clamps the sum.
  int velocity = 0;
  bool staccato = false;
};
Marks StripMarks(std::string& token) {
  Marks marks;
  // Takes marks off the end in whatever order they come and shortens the caller's token. They add
  // up: "!!" gives +40 and "!?" gives -5. Walk runs this before it looks for the length, so marks
  // are written last, as in "c4/8!".
  while (!token.empty() && (token.back() == '!' || token.back() == '?' || token.back() == '\'')) {
    if (token.back() == '!') marks.velocity += 20;
    if (token.back() == '?') marks.velocity -= 25;
    if (token.back() == '\'') marks.staccato = true;
    token.pop_back();
  }
  return marks;
}

std::vector<int> ChordIntervals(const std::string& quality) {
  // Semitones above the root. A chord written without a quality is a major triad; intervals above
  // 12 reach into the next octave.
  static const std::map<std::string, std::vector<int>> kQualities = {
      {"", {0, 4, 7}},         {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},
      {"m7", {0, 3, 7, 10}},   {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}},
      {"aug", {0, 4, 8}},      {"sus4", {0, 5, 7}},     {"sus2", {0, 2, 7}},
      {"6", {0, 4, 7, 9}},     {"m6", {0, 3, 7, 9}},    {"add9", {0, 4, 7, 14}},
      {"9", {0, 4, 7, 10, 14}}, {"7sus4", {0, 5, 7, 10}}, {"5", {0, 7, 12}}};
  const auto it = kQualities.find(quality);
  if (it == kQualities.end()) throw std::invalid_argument("unknown chord quality '" + quality + "'");
  return it->second;
}

// The chord's notes in the inversion and octave whose middle lies nearest `center`.
std::vector<int> Voice(int rootClass, const std::vector<int>& intervals, int center) {
  std::vector<int> best;
  double bestScore = 1e9;
  // Tries each inversion in five octaves and keeps the one whose average key is closest to the
  // center. For C major around 67, 60 64 67 averages 63.67, 64 67 72 averages 67.67 and 67 72 76
  // averages 71.67, so the middle one wins. This keeps successive chords in the same register
  // instead of leaping with their roots.
  for (int octave = 2; octave <= 6; ++octave) {
    for (std::size_t inversion = 0; inversion < intervals.size(); ++inversion) {
      std::vector<int> keys;
      for (std::size_t k = 0; k < intervals.size(); ++k) {
        // An inversion lifts its lowest notes by an octave: inversion 1 of 60 64 67 moves 60 up to
        // 72.
        keys.push_back(12 * octave + rootClass + intervals[k] + (k < inversion ? 12 : 0));
      }
      std::sort(keys.begin(), keys.end());
      double mean = 0;
      for (const int key : keys) mean += key;
      mean /= static_cast<double>(keys.size());
      const double score = std::abs(mean - center);
      // The small margin keeps the earlier candidate on a tie, so rounding in the averages does
      // not decide the voicing.
      if (score < bestScore - 1e-9) {
        bestScore = score;
        best = keys;
      }
    }
  }
  return best;
}

int RootClass(const std::string& token, std::size_t& used) {
  // Semitones above C for the letters A to G, in that order.
  static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};
  if (token.empty() || token[0] < 'A' || token[0] > 'G') {
    throw std::invalid_argument("'" + token + "' is not a chord");
  }
  int root = kSteps[token[0] - 'A'];
  // Tells the caller how many characters the root took; what follows is the quality. "Bbm7" uses
  // two and leaves "m7".
  used = 1;
  if (used < token.size() && (token[used] == '#' || token[used] == 'b')) {
    root += token[used] == '#' ? 1 : -1;
    ++used;
  }
  // Wraps at both ends of the octave: Cb is 0 - 1 = -1 and becomes 11, B# is 12 and becomes 0.
  return (root + 12) % 12;
}

int DrumKey(const std::string& name) {
  static const std::map<std::string, int> kDrums = {
      {"kick", 36},   {"kick2", 35},   {"snare", 38},  {"snare2", 40}, {"clap", 39},
      {"rim", 37},    {"hat", 42},     {"pedal", 44},  {"openhat", 46}, {"crash", 49},
      {"ride", 51},   {"bell", 53},    {"tom1", 50},   {"tom2", 47},   {"tom3", 43},
      {"tamb", 54},   {"cowbell", 56}, {"shaker", 70}, {"conga", 63},  {"bongo", 60},
      {"triangle", 81}, {"woodblock", 76}, {"brush", 40}, {"splash", 55}};
  const auto it = kDrums.find(name);
  if (it != kDrums.end()) return it->second;
  try {
    // A name not in the table may be a plain key number from 27 to 87. If ToInt rejects the text,
    // the error is swallowed so that the user reads about an unknown drum and not about a bad
    // number.
    const int key = ToInt(name);
    if (key >= 27 && key <= 87) return key;
  } catch (const std::invalid_argument&) {
  }
  throw std::invalid_argument("unknown drum '" + name + "'");
}

// Holds the state of one parse. Sections and the play list keep pointers into the maps of this
// object, so it must stay in place while they are used; ParseSong creates one, calls Parse once
// and drops it.
class SongParser {
 public:
  explicit SongParser(const std::filesystem::path& file) : file_(file) {}

  Song Parse() {
    const std::vector<Line> lines = ReadLines(file_);
    std::size_t n = 0;
    while (n < lines.size()) {
      const Line& head = lines[n++];
      if (head.text.empty()) continue;
      // The body is the run of indented lines below a keyword, with blank lines skipped. The
      // pointers refer to the local line list, so they hold only while this call runs.
      std::vector<const Line*> body;
      while (n < lines.size() && (lines[n].text.empty() || lines[n].indent > 0)) {
        if (!lines[n].text.empty()) body.push_back(&lines[n]);
        ++n;
      }
      // Blames the keyword line by default. The part parsers move line_ on to the body line they
      // are reading, so an error names the exact line.
      line_ = head.number;
      try {
        // Can only strike the first line with text in the file, since later indented lines are
        // taken up as the body of the keyword above them.
        if (head.indent != 0) throw std::invalid_argument("a keyword must start its line");
        Block(Words(head.text), body);
      } catch (const SourceError&) {
        throw;
      } catch (const std::exception& e) {
        throw SourceError(file_.string(), line_, e.what());
      }
    }
    line_ = 0;
    try {
      return Build();
    } catch (const std::invalid_argument& e) {
      throw SourceError(file_.string(), line_, e.what());
    }
  }

 private:
  // Uses the meter as it stands at the moment of the call. For 6/8 this is six eighths, the same
  // length as three quarters.
  long BarTicks() const { return song_.beatsPerBar * (kWhole / song_.beatUnit); }

  void Block(const std::vector<std::string>& w, const std::vector<const Line*>& body) {
    const std::string& key = w[0];
    const bool takesBody = key == "notes" || key == "chords" || key == "drums";
    if (!takesBody && !body.empty()) {
      // Points the error at the first stray indented line instead of the keyword above it.
      line_ = body.front()->number;
      throw std::invalid_argument("indented lines belong only to notes, chords and drums");
    }
    if (key == "title") {
      song_.title = Arg(w, 1);
    } else if (key == "tempo") {
      tempo_ = ToDouble(Arg(w, 1));
      if (tempo_ < 20 || tempo_ > 300) throw std::invalid_argument("tempo out of range");
    } else if (key == "meter") {
      const std::string& m = Arg(w, 1);
      const std::size_t slash = m.find('/');
      if (slash == std::string::npos) throw std::invalid_argument("meter is like 4/4");
      song_.beatsPerBar = ToInt(m.substr(0, slash));
      song_.beatUnit = ToInt(m.substr(slash + 1));
      if (song_.beatsPerBar < 1 || (song_.beatUnit != 2 && song_.beatUnit != 4 && song_.beatUnit != 8)) {
        throw std::invalid_argument("unsupported meter");
      }
    } else if (key == "swing") {
      swing_ = ToDouble(Arg(w, 1));
      if (swing_ < 0 || swing_ > 0.5) throw std::invalid_argument("swing is from 0 to 0.5");
    } else if (key == "channel") {
      ParseChannel(w);
    } else if (key == "notes") {
      ParseNotes(w, body);
    } else if (key == "chords") {
      ParseChords(w, body);
    } else if (key == "drums") {
      ParseDrums(w, body);
    } else if (key == "section") {
      ParseSection(w);
    } else if (key == "play") {
      // Each word is a section name with an optional repeat count: "A*2 B" queues A, A, B. Further
      // play lines add to the same list.
      for (std::size_t i = 1; i < w.size(); ++i) {
        std::string name = w[i];
        int times = 1;
        if (const std::size_t star = name.find('*'); star != std::string::npos) {
          times = ToInt(name.substr(star + 1));
          name = name.substr(0, star);
        }
        const auto it = sections_.find(name);
        if (it == sections_.end()) throw std::invalid_argument("no section '" + name + "'");
        // The address stays valid because adding to a std::map does not move its elements.
        for (int t = 0; t < times; ++t) play_.push_back(&it->second);
      }
    } else {
      throw std::invalid_argument("unknown keyword '" + key + "'");
    }
  }

  static const std::string& Arg(const std::vector<std::string>& w, std::size_t i) {
    if (i >= w.size()) throw std::invalid_argument("'" + w[0] + "' needs more words");
    return w[i];
  }

  void ParseChannel(const std::vector<std::string>& w) {
    Channel c;
    c.name = Arg(w, 1);
    // Files count channels and programs from 1, MIDI bytes from 0, hence the - 1 here and for the
    // program below. The other settings are kept as written.
    c.number = ToInt(Arg(w, 2)) - 1;
    if (c.number < 0 || c.number > 15) throw std::invalid_argument("channels are 1 to 16");
    const Options o = ParseOptions(w, 3);
    if (!o.plain.empty()) throw std::invalid_argument("unknown word '" + o.plain[0] + "'");
    c.program = static_cast<int>(o.Number("program", 1)) - 1;
    c.volume = static_cast<int>(o.Number("volume", 100));
    c.pan = static_cast<int>(o.Number("pan", 64));
    c.reverb = static_cast<int>(o.Number("reverb", 40));
    c.chorus = static_cast<int>(o.Number("chorus", 0));
    for (const int v : {c.program, c.volume, c.pan, c.reverb, c.chorus}) {
      if (v < 0 || v > 127) throw std::invalid_argument("channel values are 0 to 127 (programs 1 to 128)");
    }
    // Names must be unique for FindChannel, and numbers because EncodeMidi gives each channel a
    // track and picks its notes by number; a shared number would write the same notes twice.
    for (const Channel& other : song_.channels) {
      if (other.name == c.name || other.number == c.number) {
        throw std::invalid_argument("channel " + c.name + " is declared twice");
      }
    }
    song_.channels.push_back(c);
  }

  int FindChannel(const std::string& name) const {
    for (std::size_t i = 0; i < song_.channels.size(); ++i) {
      if (song_.channels[i].name == name) return static_cast<int>(i);
    }
    throw std::invalid_argument("no channel '" + name + "'");
  }

  // Registers the part before its body is read and hands out a reference for the caller to fill.
  // The caller must still set the length.
  Part& NewPart(const std::string& name, const std::string& channel) {
    if (parts_.count(name)) throw std::invalid_argument("part '" + name + "' is written twice");
    Part& part = parts_[name];
    part.name = name;
    // Stores the position in the channel list, not the MIDI number. Channels are only appended, so
    // the position stays right.
    part.channel = FindChannel(channel);
    part.drums = song_.channels[part.channel].number == kDrumChannel;
    return part;
  }

  // Runs over the tokens of a note or chord body, keeping track of time, the
  // current length and bar lines. `emit` gets each token with its start and length.
  template <typename Emit>
  void Walk(Part& part, const std::vector<const Line*>& body, Emit emit) {
    long now = 0;
    // A quarter until a token names another length, which then holds for the tokens after it.
    // "c4/8 d4 e4/4" is two eighths and a quarter.
    long length = kWhole / 4;
    for (const Line* line : body) {
      line_ = line->number;
      for (std::string token : Words(line->text)) {
        // A bar line takes no time and only checks that the music so far fills whole bars. It is
        // optional, but it catches a wrong length near where it happens and not at the end of the
        // part.
        if (token == "|") {
          if (now % BarTicks() != 0) {
            throw std::invalid_argument("a bar line comes " + std::to_string(now % BarTicks()) +
                                        " ticks into a bar in part " + part.name);
          }
          continue;
        }
        const Marks marks = StripMarks(token);
        if (const std::size_t slash = token.find('/'); slash != std::string::npos) {
          length = ParseDuration(token.substr(slash + 1));
          token = token.substr(0, slash);
        }
        // A rest emits nothing but still moves time on, and a length written on it carries over
        // like that of a note.
        if (token != "r") emit(token, now, length, marks);
        now += length;
      }
    }
    if (now == 0) throw std::invalid_argument("part " + part.name + " is empty");
    // Sections repeat a part back to back, so a part ending inside a bar would shift each later
    // round off the beat.
    if (now % BarTicks() != 0) {
      throw std::invalid_argument("part " + part.name + " does not fill whole bars");
    }
    part.length = now;
  }

  void ParseNotes(const std::vector<std::string>& w, const std::vector<const Line*>& body) {
    Part& part = NewPart(Arg(w, 1), Arg(w, 2));
    const Options o = ParseOptions(w, 3);
    const int velocity = static_cast<int>(o.Number("vel", 90));
    const double gate = o.Number("gate", 0.9);
    const int octave = static_cast<int>(o.Number("octave", 0));
    Walk(part, body, [&](std::string token, long start, long length, Marks marks) {
      std::stringstream keys(token);
      std::string pitch;
      // Keys joined by ':' start together and share length and marks, as in "c4:e4:g4". On the
      // drum channel the pieces are drum names and the octave option has no effect.
      while (std::getline(keys, pitch, ':')) {
        const int key = part.drums ? DrumKey(pitch) : NoteNumber(pitch) + 12 * octave;
        const double g = marks.staccato ? gate * 0.5 : gate;
        // The gate is the share of the written length that sounds, halved for staccato: 0.9
        // becomes 0.45. At least 30 ticks remain so that very short notes are still heard. Walk
        // moves on by the written length, so the gate does not change the timing.
        part.events.push_back(PartEvent{start, std::max(30L, std::lround(length * g)), key,
                                        velocity + marks.velocity});
      }
    });
  }

  void ParseChords(const std::vector<std::string>& w, const std::vector<const Line*>& body) {
    Part& part = NewPart(Arg(w, 1), Arg(w, 2));
    const Options o = ParseOptions(w, 3);
    const std::string style = o.Get("style", "block");
    const int velocity = static_cast<int>(o.Number("vel", 70));
    const int center = NoteNumber(o.Get("center", "G4"));
    const long quarter = kWhole / 4;
    const long eighth = kWhole / 8;
    const long sixteenth = kWhole / 16;
    Walk(part, body, [&](std::string token, long start, long length, Marks marks) {
      std::size_t used = 0;
      const int root = RootClass(token, used);
      const std::vector<int> keys = Voice(root, ChordIntervals(token.substr(used)), center);
      const int vel = velocity + marks.velocity;
      // Strikes the whole chord at once; the block, pulse, offbeat and waltz styles are built from
      // it.
      auto hit = [&](long at, long len, int v) {
        for (const int key : keys) part.events.push_back(PartEvent{at, len, key, v});
      };
      auto arpeggio = [&](long step) {
        // Goes up through the chord and back down without repeating the top or bottom note. Four
        // keys give 0 1 2 3 2 1 and three give 0 1 2 1, then the pattern starts over until the
        // chord's time is used up.
        std::vector<int> order;
        for (std::size_t k = 0; k < keys.size(); ++k) order.push_back(static_cast<int>(k));
        for (std::size_t k = keys.size() - 1; k > 1; --k) order.push_back(static_cast<int>(k - 1));
        std::size_t i = 0;
        for (long at = 0; at < length; at += step, ++i) {
          part.events.push_back(
              PartEvent{start + at, step * 9 / 10, keys[order[i % order.size()]], vel});
        }
      };
      if (style == "block") {
        hit(start, length * 95 / 100, vel);
      } else if (style == "strum") {
        for (std::size_t k = 0; k < keys.size(); ++k) {
          // Each higher key enters 20 ticks after the one below and is shortened by the same
          // amount, so the whole chord stops together.
          const long delay = static_cast<long>(k) * 20;
          part.events.push_back(PartEvent{start + delay, length * 95 / 100 - delay, keys[k], vel});
        }
      } else if (style == "pulse4") {
        for (long at = 0; at < length; at += quarter) hit(start + at, quarter * 7 / 10, vel);
      } else if (style == "pulse8") {
        for (long at = 0; at < length; at += eighth) {
          // Hits between the quarters are 12 softer, counted from the start of the chord and not
          // from the bar.
          hit(start + at, eighth * 6 / 10, at % quarter == 0 ? vel : vel - 12);
        }
      } else if (style == "offbeat") {
        // Starts an eighth late, so a chord no longer than an eighth makes no sound in this style.
        for (long at = eighth; at < length; at += quarter) hit(start + at, eighth * 5 / 10, vel);
      } else if (style == "waltz") {
        for (long at = 0; at < length; at += quarter) {
          // Leaves out the first beat of each bar, usually the bass's. The position is taken from
          // the part's start, so in 3/4 a chord of one bar sounds on beats 2 and 3, and a chord
          // starting on beat 2 still falls right.
          if ((start + at) % BarTicks() != 0) hit(start + at, quarter * 6 / 10, vel);
        }
      } else if (style == "arp8") {
        arpeggio(eighth);
      } else if (style == "arp16") {
        arpeggio(sixteenth);
      } else {
        throw std::invalid_argument("unknown chord style '" + style + "'");
      }
    });
  }

  void ParseDrums(const std::vector<std::string>& w, const std::vector<const Line*>& body) {
    const Options o = ParseOptions(w, 2);
    std::string channel;
    // Drum parts name no channel; they go to the one declared with number 10, which must come
    // earlier in the file.
    for (const Channel& c : song_.channels) {
      if (c.number == kDrumChannel) channel = c.name;
    }
    if (channel.empty()) throw std::invalid_argument("declare a channel 10 for the drums first");
    Part& part = NewPart(Arg(w, 1), channel);
    // Four steps to a beat unless told otherwise: 16 in a 4/4 bar, each a sixteenth long. The
    // steps must divide the bar without remainder, or the rows would not end on the bar.
    const int steps = static_cast<int>(o.Number("steps", song_.beatsPerBar * 4));
    if (steps <= 0 || BarTicks() % steps != 0) throw std::invalid_argument("bad number of steps");
    const long step = BarTicks() / steps;
    long rowLength = -1;
    for (const Line* line : body) {
      line_ = line->number;
      const auto words = Words(line->text);
      const int key = DrumKey(words[0]);
      std::string grid;
      // Joins the words and drops the '|' signs, so spaces and bar signs in a row are only there
      // for the eye and are not checked for position.
      for (std::size_t i = 1; i < words.size(); ++i) grid += words[i];
      grid.erase(std::remove(grid.begin(), grid.end(), '|'), grid.end());
      if (grid.empty() || grid.size() % steps != 0) {
        throw std::invalid_argument("a drum row must fill whole bars of " + std::to_string(steps) +
                                    " steps");
      }
      const long length = static_cast<long>(grid.size()) * step;
      // Rows are layers that all start at tick 0, not a sequence, so each must be as long as the
      // one before. The -1 set above means that no row has been read yet.
      if (rowLength >= 0 && length != rowLength) {
        throw std::invalid_argument("the drum rows of " + part.name + " differ in length");
      }
      rowLength = length;
      for (std::size_t i = 0; i < grid.size(); ++i) {
        int velocity = 0;
        switch (grid[i]) {
          case '.': break;
          case 'x': velocity = 88; break;
          case 'X': velocity = 115; break;
          case 'g': velocity = 45; break;
          default: throw std::invalid_argument(std::string("drum steps are . x X g, not '") + grid[i] + "'");
        }
        if (velocity) {
          // Events come out row by row and not in time order; Track sorts them when the file is
          // encoded.
          part.events.push_back(PartEvent{static_cast<long>(i) * step, std::max(step, 60L), key, velocity});
        }
      }
    }
    if (rowLength <= 0) throw std::invalid_argument("drums " + part.name + " has no rows");
    part.length = rowLength;
  }

  void ParseSection(const std::vector<std::string>& w) {
    Section section;
    section.name = Arg(w, 1);
    if (sections_.count(section.name)) throw std::invalid_argument("section written twice");
    for (std::size_t i = 2; i < w.size(); ++i) {
      if (w[i].rfind("bars=", 0) == 0) {
        section.bars = ToInt(w[i].substr(5));
        continue;
      }
      if (w[i].rfind("tempo=", 0) == 0) {
        section.tempo = ToDouble(w[i].substr(6));
        continue;
      }
      std::string name = w[i];
      int transpose = 0;
      // The first + or - starts the transpose, so "bass-5" plays bass five semitones lower. A part
      // whose name holds one of these signs cannot be named here.
      if (const std::size_t sign = name.find_first_of("+-"); sign != std::string::npos) {
        transpose = ToInt(name.substr(sign));
        name = name.substr(0, sign);
      }
      const auto it = parts_.find(name);
      if (it == parts_.end()) throw std::invalid_argument("no part '" + name + "'");
      section.parts.push_back(SectionPart{&it->second, transpose});
    }
    if (section.bars <= 0) throw std::invalid_argument("a section needs bars=N");
    // Checked after the whole line is read, since bars= may stand behind the parts. A part is
    // looped to fill the section: 2 bars fit 8 four times, while 3 bars do not fit and are
    // refused.
    for (const SectionPart& sp : section.parts) {
      const long total = section.bars * BarTicks();
      if (sp.part->length > total || total % sp.part->length != 0) {
        throw std::invalid_argument("part " + sp.part->name + " (" +
                                    std::to_string(sp.part->length / BarTicks()) +
                                    " bars) does not fit " + std::to_string(section.bars) +
                                    " bars evenly");
      }
    }
    sections_[section.name] = section;
  }

  // Moves the second eighth of every beat later: 0 is straight, 1/6 a triplet feel.
  long Swing(long tick) const {
    // Stretches the first half of each beat and squeezes the second. With swing 1/6 the middle of
    // the beat moves from 0.5 to 0.667, the quarter point from 0.25 to 0.333 and the three-quarter
    // point from 0.75 to 0.833. The beats themselves stay put, so bar lengths and section borders
    // do not change.
    if (swing_ <= 0) return tick;
    const long beat = kWhole / 4;
    const long base = tick - tick % beat;
    const double in = static_cast<double>(tick % beat) / beat;
    const double split = 0.5 + swing_;
    const double out = in < 0.5 ? in / 0.5 * split : split + (in - 0.5) / 0.5 * (1 - split);
    return base + std::lround(out * beat);
  }

  Song Build() {
    if (tempo_ <= 0) throw std::invalid_argument("the song needs a tempo");
    if (play_.empty()) throw std::invalid_argument("the song needs a play line");
    // Starts the tempo list at tick 0, which SecondsAt relies on to count from the beginning.
    song_.tempi.push_back(TempoChange{0, tempo_});
    long cursor = 0;
    for (const Section* section : play_) {
      // A section's tempo lasts until another section sets a new one, and repeating the current
      // tempo adds no entry.
      if (section->tempo > 0 && section->tempo != song_.tempi.back().bpm) {
        // Only the first section can meet this, as each section has at least one bar. It replaces
        // the song's tempo: tempo 120 with a first section at 100 leaves the single entry {0,
        // 100}.
        if (song_.tempi.back().tick == cursor) song_.tempi.back().bpm = section->tempo;
        else song_.tempi.push_back(TempoChange{cursor, section->tempo});
      }
      const long total = section->bars * BarTicks();
      for (const SectionPart& sp : section->parts) {
        const Channel& channel = song_.channels[sp.part->channel];
        // Repeats the part until the section is full. ParseSection made sure that the last round
        // ends exactly on the border.
        for (long offset = 0; offset < total; offset += sp.part->length) {
          for (const PartEvent& e : sp.part->events) {
            MidiNote note;
            note.start = cursor + offset + e.start;
            note.length = e.length;
            note.channel = channel.number;
            // Drum keys choose instruments, not pitches, so transposing them would swap one drum
            // for another.
            note.key = e.key + (sp.part->drums ? 0 : sp.transpose);
            note.velocity = e.velocity;
            if (note.key < 0 || note.key > 127) throw std::invalid_argument("a note leaves the MIDI range");
            song_.notes.push_back(note);
          }
        }
      }
      cursor += total;
    }
    song_.lengthTicks = cursor;
    for (MidiNote& note : song_.notes) {
      // The end must be worked out before the start is overwritten. Both ends are swung, so a note
      // that reached the middle of a beat still reaches the moved middle.
      const long end = Swing(note.start + note.length);
      note.start = Swing(note.start);
      note.length = std::max(10L, end - note.start);
      // A little life: stronger downbeats and a small, repeatable wobble.
      if (note.start % BarTicks() == 0) note.velocity += 6;
      else if (note.start % (kWhole / 4) == 0) note.velocity += 2;
      // Adds -3 to 3, computed from position and key alone, so the same song gives the same file
      // each time. A note at tick 0 on key 60 has 780 % 7 = 3, which adds 0; from 90 it ends at 96
      // through the downbeat's 6.
      note.velocity += static_cast<int>((note.start * 7 + note.key * 13) % 7) - 3;
      // The lower limit is 1 because a MIDI note-on with velocity 0 means note-off.
      note.velocity = std::clamp(note.velocity, 1, 127);
    }
    return song_;
  }

  std::filesystem::path file_;
  // The line that an error will be blamed on; 0 stands for the song as a whole.
  int line_ = 0;
  double tempo_ = 0;
  double swing_ = 0;
  Song song_;
  std::map<std::string, Part> parts_;
  std::map<std::string, Section> sections_;
  // One entry per playing, in order, so a section that is played twice is here twice.
  std::vector<const Section*> play_;
};

void PutVarLen(std::string& out, unsigned long value) {
  // Collects groups of 7 bits from the lowest up, then writes them in reverse, with the high bit
  // set on each byte but the last. 200 becomes 0x81 0x48. Five bytes have room for 35 bits.
  unsigned char bytes[5];
  int n = 0;
  bytes[n++] = value & 0x7F;
  while (value >>= 7) bytes[n++] = static_cast<unsigned char>((value & 0x7F) | 0x80);
  while (n) out += static_cast<char>(bytes[--n]);
}

void PutBE32(std::string& out, unsigned long value) {
  for (int i = 3; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutBE16(std::string& out, unsigned value) {
  out += static_cast<char>((value >> 8) & 0xFF);
  out += static_cast<char>(value & 0xFF);
}

// An event with its absolute tick, so callers can add events in whatever order suits them. Track
// turns ticks into the steps between events that the format stores.
struct TrackEvent {
  long tick;
  int order;  // at the same tick: meta and setup first, note-offs before note-ons
  std::string bytes;
};

std::string Track(std::vector<TrackEvent> events, long endTick) {
  // At equal ticks note-offs go first; otherwise a repeated key would be silenced by the end of
  // its previous note. The stable sort keeps events of equal rank in the order they were added.
  std::stable_sort(events.begin(), events.end(), [](const TrackEvent& a, const TrackEvent& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::string body;
  long now = 0;
  for (const TrackEvent& e : events) {
    PutVarLen(body, static_cast<unsigned long>(e.tick - now));
    body += e.bytes;
    now = e.tick;
  }
  // Holds the track open until the song's end, even if its last event comes much earlier.
  PutVarLen(body, static_cast<unsigned long>(std::max(0L, endTick - now)));
  body += "\xFF\x2F";
  // Added on its own because appending a string literal stops at its first zero byte.
  body += '\0';
  std::string chunk = "MTrk";
  PutBE32(chunk, body.size());
  return chunk + body;
}

std::string Meta(int type, const std::string& data) {
  std::string out;
  out += '\xFF';
  out += static_cast<char>(type);
  PutVarLen(out, data.size());
  return out + data;
}

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) out += static_cast<char>(v);
  return out;
}

unsigned ReadBE(const std::string& in, std::size_t at, int count) {
  // Throws instead of reading past the end of the data. The result has room for at most four
  // bytes.
  if (at + count > in.size()) throw std::invalid_argument("the MIDI file is cut short");
  unsigned value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | static_cast<unsigned char>(in[at + i]);
  return value;
}

}  // namespace

Song ParseSong(const std::filesystem::path& file) { return SongParser(file).Parse(); }

double SecondsAt(const Song& song, long tick) {
  double seconds = 0;
  // Adds up the stretches between tempo changes, each at its own speed, and cuts the last one at
  // the tick asked for. At 120 bpm for four quarters and then 60, the sixth quarter ends at 4 *
  // 0.5 + 2 * 1 = 4 seconds. The list must be in tick order.
  for (std::size_t i = 0; i < song.tempi.size(); ++i) {
    const long from = song.tempi[i].tick;
    if (from >= tick) break;
    const long to = i + 1 < song.tempi.size() ? std::min(tick, song.tempi[i + 1].tick) : tick;
    seconds += static_cast<double>(to - from) / kTicksPerQuarter * 60.0 / song.tempi[i].bpm;
  }
  return seconds;
}

std::string EncodeMidi(const Song& song) {
  // A note may ring past the last bar, so the common end of the tracks is the later of the song's
  // length and the last note's end.
  long end = song.lengthTicks;
  for (const MidiNote& n : song.notes) end = std::max(end, n.start + n.length);

  std::vector<TrackEvent> conductor;
  conductor.push_back({0, 0, Meta(0x03, song.title)});
  // The format stores the beat unit as a power of two: 4 is written as 2 and 8 as 3.
  int log2unit = 0;
  while ((1 << log2unit) < song.beatUnit) ++log2unit;
  conductor.push_back({0, 0, Meta(0x58, Bytes({song.beatsPerBar, log2unit, 24, 8}))});
  for (const TempoChange& t : song.tempi) {
    // MIDI gives tempo as microseconds per quarter in three bytes, high byte first: 120 bpm is
    // 500000, or 07 A1 20.
    const unsigned long micros = std::lround(60000000.0 / t.bpm);
    conductor.push_back({t.tick, 1, Meta(0x51, Bytes({static_cast<int>((micros >> 16) & 0xFF),
                                                       static_cast<int>((micros >> 8) & 0xFF),
                                                       static_cast<int>(micros & 0xFF)}))});
  }
  std::string tracks = Track(conductor, end);

  for (const Channel& c : song.channels) {
    std::vector<TrackEvent> events;
    const int ch = c.number;
    events.push_back({0, 0, Meta(0x03, c.name)});
    // The drum channel gets no program change, so a program set for it in the song file does not
    // reach the output.
    if (ch != kDrumChannel) events.push_back({0, 1, Bytes({0xC0 | ch, c.program})});
    events.push_back({0, 1, Bytes({0xB0 | ch, 7, c.volume})});
    events.push_back({0, 1, Bytes({0xB0 | ch, 10, c.pan})});
    events.push_back({0, 1, Bytes({0xB0 | ch, 91, c.reverb})});
    events.push_back({0, 1, Bytes({0xB0 | ch, 93, c.chorus})});
    for (const MidiNote& n : song.notes) {
      if (n.channel != ch) continue;
      // The on event ranks after the off event at the same tick, whatever the order in which they
      // are added here.
      events.push_back({n.start, 3, Bytes({0x90 | ch, n.key, n.velocity})});
      events.push_back({n.start + n.length, 2, Bytes({0x80 | ch, n.key, 64})});
    }
    tracks += Track(events, end);
  }

  std::string out = "MThd";
  PutBE32(out, 6);
  PutBE16(out, 1);
  // The conductor track counts too. ReadMidi compares this number with the tracks it finds.
  PutBE16(out, static_cast<unsigned>(1 + song.channels.size()));
  PutBE16(out, kTicksPerQuarter);
  return out + tracks;
}

MidiSummary ReadMidi(const std::string& in) {
  MidiSummary summary;
  // -1 marks a channel that never gets a program change, since 0 is a real program.
  std::fill(std::begin(summary.programs), std::end(summary.programs), -1);
  if (in.size() < 14 || in.compare(0, 4, "MThd") != 0 || ReadBE(in, 4, 4) != 6) {
    throw std::invalid_argument("not a standard MIDI file");
  }
  summary.format = static_cast<int>(ReadBE(in, 8, 2));
  const int declared = static_cast<int>(ReadBE(in, 10, 2));
  summary.division = static_cast<int>(ReadBE(in, 12, 2));
  // A set top bit means the file counts time in SMPTE frames, which the seconds at the end cannot
  // be worked out from here.
  if (summary.division <= 0 || summary.division >= 0x8000) {
    throw std::invalid_argument("only ticks per quarter are supported");
  }
  std::vector<std::pair<long, unsigned>> tempi;  // tick, microseconds per quarter
  long lastTick = 0;
  std::size_t at = 14;
  while (at + 8 <= in.size()) {
    const std::string id = in.substr(at, 4);
    const std::size_t size = ReadBE(in, at + 4, 4);
    const std::size_t end = at + 8 + size;
    if (end > in.size()) throw std::invalid_argument("a chunk runs past the end");
    if (id == "MTrk") {
      ++summary.tracks;
      std::size_t p = at + 8;
      long tick = 0;
      int status = 0;
      while (p < end) {
        unsigned long delta = 0;
        int guard = 0;
        unsigned char b = 0;
        // Undoes PutVarLen: 0x81 0x48 gives 1 * 128 + 72 = 200. The format allows at most four
        // bytes for such a number.
        do {
          if (p >= end || ++guard > 4) throw std::invalid_argument("bad delta time");
          b = static_cast<unsigned char>(in[p++]);
          delta = (delta << 7) | (b & 0x7F);
        } while (b & 0x80);
        tick += static_cast<long>(delta);
        if (p >= end) throw std::invalid_argument("a track ends inside an event");
        unsigned char first = static_cast<unsigned char>(in[p]);
        // A byte without the high bit is already data: the event reuses the previous status, so
        // the byte is left in place to be read below.
        if (first & 0x80) {
          status = first;
          ++p;
        } else if (status == 0) {
          throw std::invalid_argument("running status without a status");
        }
        if (status == 0xFF) {
          const int type = static_cast<unsigned char>(in[p++]);
          unsigned long length = 0;
          do {
            b = static_cast<unsigned char>(in[p++]);
            length = (length << 7) | (b & 0x7F);
          } while (b & 0x80);
          // Tempo changes are kept from whichever track they stand in, as they apply to the whole
          // file.
          if (type == 0x51 && length == 3) tempi.emplace_back(tick, ReadBE(in, p, 3));
          p += length;
          // A meta or system exclusive event ends running status, so the next event must bring its
          // own status byte.
          status = 0;
          if (type == 0x2F) break;
        } else if (status == 0xF0 || status == 0xF7) {
          unsigned long length = 0;
          do {
            b = static_cast<unsigned char>(in[p++]);
            length = (length << 7) | (b & 0x7F);
          } while (b & 0x80);
          p += length;
          status = 0;
        } else {
          const int kind = status & 0xF0;
          const int ch = status & 0x0F;
          // Program change and channel pressure carry one data byte, other channel messages two.
          const int dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
          if (p + dataBytes > end) throw std::invalid_argument("a track ends inside an event");
          // A note-on with velocity 0 is a note-off in disguise and is not counted.
          if (kind == 0x90 && static_cast<unsigned char>(in[p + 1]) > 0) ++summary.notesPerChannel[ch];
          if (kind == 0xC0) summary.programs[ch] = static_cast<unsigned char>(in[p]);
          p += dataBytes;
        }
      }
      lastTick = std::max(lastTick, tick);
    }
    // Goes on from the size given in the chunk header, whatever the track reader consumed. Chunks
    // of other kinds are skipped the same way.
    at = end;
  }
  if (summary.tracks != declared) throw std::invalid_argument("the header counts other tracks");
  std::sort(tempi.begin(), tempi.end());
  // MIDI assumes 120 bpm, 500000 microseconds per quarter, until a tempo is set, so that stretch
  // is filled in when the first change comes late or not at all.
  if (tempi.empty() || tempi.front().first > 0) tempi.insert(tempi.begin(), {0, 500000u});
  for (std::size_t i = 0; i < tempi.size(); ++i) {
    const long from = tempi[i].first;
    // Counts up to the end of the longest track; tempo changes from there on add no time.
    if (from >= lastTick) break;
    const long to = i + 1 < tempi.size() ? std::min(lastTick, tempi[i + 1].first) : lastTick;
    summary.seconds += static_cast<double>(to - from) / summary.division * tempi[i].second / 1e6;
  }
  return summary;
}

void WriteSong(const std::filesystem::path& file, const std::filesystem::path& out) {
  const Song song = ParseSong(file);
  const double seconds = SecondsAt(song, song.lengthTicks);
  // Exactly the minimum is enough: 30 bars of 4/4 at 120 bpm last 60 seconds and pass.
  if (seconds < kMinSeconds) {
    std::ostringstream why;
    why << "the piece lasts " << seconds << " s; background music lasts at least " << kMinSeconds
        << " s";
    throw SourceError(file.string(), 0, why.str());
  }
  bool drums = false;
  // Looks at the notes that are really played, so a drum channel or drum part that no played
  // section uses does not count.
  for (const MidiNote& n : song.notes) drums = drums || n.channel == kDrumChannel;
  if (!drums) throw SourceError(file.string(), 0, "the piece has no drums on channel 10");
  WriteFile(out, EncodeMidi(song));
}

}  // namespace assetgen
