/*
 * Hands over the whole script on the first Pump, whatever the time; the events are moved out, and
 * later calls do nothing.
 */
#include "platform/headless/HeadlessBackend.h"

namespace platform {

HeadlessBackend::HeadlessBackend(std::vector<InputEvent> script, std::int64_t until)
    : script_(std::move(script)), until_(until) {}

void HeadlessBackend::Pump(EventQueue& queue, std::int64_t) {
  if (delivered_) return;
  delivered_ = true;
  for (InputEvent& event : script_) queue.Push(std::move(event));
  script_.clear();
}

}  // namespace platform
