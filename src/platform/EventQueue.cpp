#include "platform/EventQueue.h"

namespace platform {

std::optional<std::int64_t> EventQueue::NextTime() const {
  if (events_.empty()) return std::nullopt;
  return events_.front().time;
}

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

}  // namespace platform
