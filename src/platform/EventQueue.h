#pragma once
// Input events waiting for the loop, in the order of their times.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/InputEvent.h"

namespace platform {

class EventQueue {
 public:
  // What an event stands for, or nothing when it stands for itself.
  using Meaning = std::function<std::optional<std::vector<InputEvent>>(const InputEvent&)>;

  // Events arrive with times that never decrease.
  void Push(InputEvent event) { events_.push_back(std::move(event)); }
  bool Empty() const { return events_.empty(); }
  std::optional<std::int64_t> NextTime() const;
  InputEvent Pop();
  // Takes the key events up to `time` out of the queue, leaving the others in place:
  // a pause lets the keyboard go on while mouse and answers wait for the loop.
  std::vector<InputEvent> TakeKeyEventsUpTo(std::int64_t time);
  // Puts `events` first, in their order: they come before everything waiting.
  void PushFront(std::vector<InputEvent> events);
  // Replaces every event up to `time` that stands for others by what it means,
  // in its place.
  void ReplaceUpTo(std::int64_t time, const Meaning& meaning);

 private:
  std::deque<InputEvent> events_;
};

}  // namespace platform
