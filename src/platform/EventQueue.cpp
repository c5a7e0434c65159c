/*
 * Keeps events in a deque ordered by time. A walk up to a given time can therefore stop at the
 * first later event. PushFront and ReplaceUpTo do not sort, so what they put in must already fit
 * that order.
 */
#include "platform/EventQueue.h"

#include <iterator>

namespace platform {

std::optional<std::int64_t> EventQueue::NextTime() const {
  if (events_.empty()) return std::nullopt;
  return events_.front().time;
}

// The queue must not be empty: front() of an empty deque is undefined.
InputEvent EventQueue::Pop() {
  InputEvent event = std::move(events_.front());
  events_.pop_front();
  return event;
}

std::vector<InputEvent> EventQueue::TakeKeyEventsUpTo(std::int64_t time) {
  std::vector<InputEvent> keys;
  for (auto it = events_.begin(); it != events_.end() && it->time <= time;) {
    if (it->IsKey()) {
      keys.push_back(std::move(*it));
      it = events_.erase(it);
    } else {
      ++it;
    }
  }
  return keys;
}

void EventQueue::PushFront(std::vector<InputEvent> events) {
  events_.insert(events_.begin(), std::make_move_iterator(events.begin()),
                 std::make_move_iterator(events.end()));
}

void EventQueue::ReplaceUpTo(std::int64_t time, const Meaning& meaning) {
  for (auto it = events_.begin(); it != events_.end() && it->time <= time;) {
    std::optional<std::vector<InputEvent>> replacement = meaning(*it);
    if (!replacement) {
      ++it;
      continue;
    }
    const auto count = static_cast<std::ptrdiff_t>(replacement->size());
    it = events_.erase(it);
    it = events_.insert(it, std::make_move_iterator(replacement->begin()),
                        std::make_move_iterator(replacement->end()));
    // Steps past what was put in, so meaning is not asked about it again; an empty replacement
    // just removes the event.
    it += count;
  }
}

}  // namespace platform
