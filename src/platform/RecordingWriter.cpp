/*
 * Holds applied events sorted by time and writes out those that no queued event can still precede.
 */
#include "platform/RecordingWriter.h"

#include <algorithm>

namespace platform {

namespace {

// The first event later than `time`.
std::vector<InputEvent>::iterator After(std::vector<InputEvent>& events, std::int64_t time) {
  return std::upper_bound(events.begin(), events.end(), time,
                          [](std::int64_t t, const InputEvent& event) { return t < event.time; });
}

}  // namespace

void RecordingWriter::Add(const InputEvent& event, std::optional<std::int64_t> waiting) {
  // Inserting after equal times keeps their order of arrival.
  held_.insert(After(held_, event.time), event);
  WriteUpTo(waiting);
}

void RecordingWriter::Finish() { WriteUpTo(std::nullopt); }

void RecordingWriter::WriteUpTo(std::optional<std::int64_t> time) {
  // The limit is inclusive: with an event waiting at 50, held events at 50 are written too.
  const auto end = time ? After(held_, *time) : held_.end();
  if (end == held_.begin()) return;
  for (auto it = held_.begin(); it != end; ++it) out_ << FormatEvent(*it) << '\n';
  out_.flush();
  held_.erase(held_.begin(), end);
}

}  // namespace platform
