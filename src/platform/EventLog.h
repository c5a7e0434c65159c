#pragma once
// What happened since it was last read: effects and music started, boxes shown.
// The trace writes it with every game tick.

#include <string>
#include <utility>
#include <vector>

namespace platform {

class EventLog {
 public:
  void Add(std::string entry) { entries_.push_back(std::move(entry)); }
  const std::vector<std::string>& Entries() const { return entries_; }
  std::vector<std::string> Take() { return std::exchange(entries_, {}); }

 private:
  std::vector<std::string> entries_;
};

}  // namespace platform
