// The input script and recorded-run reader. A fault names a line of the
// script; what it reads keeps its times in order; written again as a recording
// writes it, it reads back the same.

#include <algorithm>
#include <string>

#include "Target.h"
#include "platform/InputScript.h"

namespace {

// Compares field by field, times included; a field left out here could get lost in the round trip
// unnoticed.
bool Gleich(const platform::InputEvent& a, const platform::InputEvent& b) {
  return a.time == b.time && a.kind == b.kind && a.key == b.key && a.x == b.x && a.y == b.y &&
         a.text == b.text && a.button == b.button && a.axis == b.axis && a.value == b.value &&
         a.pad == b.pad;
}

void Lauf(std::span<const std::uint8_t> Eingabe) {
  const std::string_view Text(reinterpret_cast<const char*>(Eingabe.data()), Eingabe.size());
  platform::InputScript Skript;
  try {
    Skript = platform::ParseInputScript(Text, "fuzz");
  } catch (const platform::ScriptError& e) {
    const auto Zeilen = std::count(Text.begin(), Text.end(), '\n') + 1;
    fuzz::Expect(e.Line() >= 1 && e.Line() <= Zeilen,
                 "an error names a line of the script, not line " + std::to_string(e.Line()));
    return;
  }
  // Starting at 0 also rejects a negative first time; equal times pass.
  std::int64_t Vorher = 0;
  for (const platform::InputEvent& Ereignis : Skript.events) {
    fuzz::Expect(Ereignis.time >= Vorher, "the events keep their times in order");
    Vorher = Ereignis.time;
  }

  std::string Aufnahme;
  // Level and seed are written only when present, so an absent one must read back as absent.
  if (Skript.level) Aufnahme += "# level " + *Skript.level + "\n";
  if (Skript.seed) Aufnahme += "# seed " + std::to_string(*Skript.seed) + "\n";
  for (const platform::InputEvent& Ereignis : Skript.events) {
    Aufnahme += platform::FormatEvent(Ereignis) + "\n";
  }
  platform::InputScript Wieder;
  try {
    Wieder = platform::ParseInputScript(Aufnahme, "recording");
  } catch (const platform::ScriptError& e) {
    // The first parse may refuse its input, but this text was built from accepted events, so a
    // refusal here is a broken promise.
    throw fuzz::Broken(std::string("a recording of what was read reads back: ") + e.what());
  }
  fuzz::Expect(Wieder.level == Skript.level && Wieder.seed == Skript.seed,
               "a recording keeps the level and the seed");
  // With both end iterators given, std::equal also compares the lengths, so a lost or added event
  // fails too.
  fuzz::Expect(std::equal(Wieder.events.begin(), Wieder.events.end(), Skript.events.begin(),
                          Skript.events.end(), Gleich),
               "a recording reads back the same events");
}

const fuzz::Register kEintrag{"script", Lauf};

}  // namespace
