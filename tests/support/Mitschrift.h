#pragma once
// What a test watches while the game runs: when a timer's handler ran, which
// entries of the event log begin with a word, and where the level's things are.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/EventLog.h"
#include "platform/Scheduler.h"

// Wraps a timer's handler: notes the clock each time it starts, and runs
// `Danach` after each call that returned.
class Aufrufe {
 public:
  Aufrufe(platform::Timer& Timer, platform::Scheduler& Uhr);
  std::vector<std::int64_t> Zeiten;
  std::function<void()> Danach;
};

// The log entries that begin with `Anfang` (e.g. "message ", "wav "), in order.
std::vector<std::string> Eintraege(const platform::EventLog& Log, std::string_view Anfang);

// Index of the first log entry equal to `Text` at or after `Ab`, or -1.
int Suche(const platform::EventLog& Log, std::string_view Text, int Ab = 0);

// Every object and enemy of the level with its class and box, in list order.
using Ding = std::tuple<std::string, int, int, int, int>;
std::vector<Ding> Bestand();
