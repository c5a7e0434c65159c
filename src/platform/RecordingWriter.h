#pragma once
// Writes a recording: every input event the loop applies, as script lines in
// the order of their times, so that the file replays. The loop may apply an
// event before an earlier one (a pause lets the keys through while mouse
// events and answers wait for the loop); such an event waits here until
// nothing earlier can come, and events of one time keep the order they came in.

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/InputEvent.h"

namespace platform {

class RecordingWriter {
 public:
  explicit RecordingWriter(std::ostream& out) : out_(out) {}
  ~RecordingWriter() { Finish(); }
  RecordingWriter(const RecordingWriter&) = delete;
  RecordingWriter& operator=(const RecordingWriter&) = delete;

  // `event` was applied; `waiting` is the time of the earliest event still
  // queued (none: every later event comes at or after the events applied so far).
  void Add(const InputEvent& event, std::optional<std::int64_t> waiting);
  // Writes every event still held back.
  void Finish();

 private:
  void WriteUpTo(std::optional<std::int64_t> time);

  std::ostream& out_;
  std::vector<InputEvent> held_;  // in time order
};

}  // namespace platform
