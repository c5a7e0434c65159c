#include "platform/Scheduler.h"

#include <algorithm>

namespace platform {

Timer::Timer(std::string name, int interval, bool enabled)
    : name_(std::move(name)), interval_(interval), enabled_(enabled) {}

void Timer::Restart() {
  if (scheduler_ == nullptr) return;
  start_ = scheduler_->Now();
  due_ = start_ + interval_;
}

void Timer::SetEnabled(bool enabled) {
  if (enabled && !enabled_) {
    enabled_ = true;
    Restart();
  }
  enabled_ = enabled;
}

void Timer::SetInterval(int interval) {
  if (interval == interval_) return;
  interval_ = interval;
  if (enabled_) Restart();
}

Scheduler::Scheduler(Backend& backend) : backend_(backend) {}

void Scheduler::Add(Timer& timer) {
  timer.scheduler_ = this;
  timers_.push_back(&timer);
  timer.Restart();
}

void Scheduler::Remove(Timer& timer) {
  std::erase(timers_, &timer);
  timer.scheduler_ = nullptr;
}

Timer* Scheduler::NextTimer() const {
  Timer* next = nullptr;
  for (Timer* timer : timers_) {
    if (timer->Running() && (next == nullptr || timer->due_ < next->due_)) next = timer;
  }
  return next;
}

void Scheduler::Fire(Timer& timer) {
  // The next due time counts from the clock at which the handler starts; the
  // handler may still switch the timer off, on or to another interval.
  const std::int64_t started = now_;
  timer.due_ = timer.start_ + ((started - timer.start_) / timer.interval_ + 1) * timer.interval_;
  if (!timer.OnTimer) return;
  if (dispatch_) {
    dispatch_(timer.OnTimer);
  } else {
    timer.OnTimer();
  }
}

void Scheduler::Run() {
  try {
    RunUntil([] { return false; });
  } catch (const ProgramEnd&) {
  }
}

void Scheduler::RunUntil(const std::function<bool()>& done) {
  while (!done()) {
    if (quitting_) throw ProgramEnd{};
    backend_.Pump(queue_, now_);
    Timer* timer = NextTimer();
    const std::int64_t timerTime = timer != nullptr ? timer->due_ : kNever;
    const std::int64_t eventTime = queue_.NextTime().value_or(kNever);
    const std::int64_t next = std::min(timerTime, eventTime);
    const auto end = backend_.EndTime();
    if (end.has_value() && next > *end) {
      quitting_ = true;
      throw ProgramEnd{};
    }
    if (next == kNever && backend_.Reached(next)) {
      // Nothing will ever happen again: no timer is on and no input can come.
      quitting_ = true;
      throw ProgramEnd{};
    }
    if (!backend_.Reached(next)) {
      backend_.WaitUntil(next);
      continue;
    }
    now_ = std::max(now_, next);
    if (timer != nullptr && timerTime <= eventTime) {
      Fire(*timer);
    } else {
      InputEvent event = queue_.Pop();
      if (meaning_) {
        if (auto meant = meaning_(event)) {
          queue_.PushFront(std::move(*meant));
          continue;
        }
      }
      if (onEvent_) onEvent_(event);
    }
  }
}

void Scheduler::Pause(int ms) {
  if (ms <= 0) return;
  const std::int64_t from = now_;
  now_ += ms;
  backend_.Sleep(from, now_, queue_);
  backend_.Pump(queue_, now_);
  if (meaning_) queue_.ReplaceUpTo(now_, meaning_);
  for (const InputEvent& key : queue_.TakeKeyEventsUpTo(now_)) {
    if (onEvent_) onEvent_(key);
  }
}

}  // namespace platform
