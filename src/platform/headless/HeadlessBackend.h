#pragma once
// No window, no sound device, no real time: the scripted events arrive at their
// times and the clock jumps from one thing to the next.

#include <cstdint>
#include <vector>

#include "platform/Backend.h"
#include "platform/Sound.h"

namespace platform {

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(std::vector<InputEvent> script, std::int64_t until);

  void Pump(EventQueue& queue, std::int64_t now) override;
  bool Reached(std::int64_t) override { return true; }
  void WaitUntil(std::int64_t) override {}
  void Sleep(std::int64_t, std::int64_t, EventQueue&) override {}
  std::optional<std::int64_t> EndTime() const override { return until_; }
  Sound& Audio() override { return sound_; }
  bool EchoMessages() const override { return echo_; }
  void SetEchoMessages(bool echo) { echo_ = echo; }

 private:
  std::vector<InputEvent> script_;
  std::int64_t until_;
  bool delivered_ = false;
  bool echo_ = true;
  SilentSound sound_;
};

}  // namespace platform
