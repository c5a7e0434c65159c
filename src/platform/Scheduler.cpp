/*
 * Moves a virtual clock to the earliest timer or event and applies it, again and again. RunUntil
 * does this for the main loop and for nested ones alike; ProgramEnd passes out through the nested
 * ones and stops at Run. The backend fills the queue and decides when a time has been reached.
 */
#include "platform/Scheduler.h"

#include <algorithm>

namespace platform {

void TimerState::SetEnabled(bool on, std::int64_t now) {
  if (on && !enabled) Restart(now);
  enabled = on;
}

void TimerState::SetInterval(int newInterval, std::int64_t now) {
  if (newInterval == interval) return;
  interval = newInterval;
  if (enabled) Restart(now);
}

Timer::Timer(std::string name, int interval, bool enabled)
    : name_(std::move(name)), own_{interval, enabled, 0, 0}, state_(&own_) {}

Timer::Timer(std::string name, TimerState& state) : name_(std::move(name)), state_(&state) {}

// Before the timer joins a loop there is no clock to restart a period from:
// the loop starts it when it joins.
void Timer::SetEnabled(bool enabled) {
  if (scheduler_ != nullptr) {
    state_->SetEnabled(enabled, scheduler_->Now());
  } else {
    state_->enabled = enabled;
  }
}

void Timer::SetInterval(int interval) {
  if (scheduler_ != nullptr) {
    state_->SetInterval(interval, scheduler_->Now());
  } else {
    state_->interval = interval;
  }
}

Scheduler::Scheduler(Backend& backend) : backend_(backend) {}

void Scheduler::KeepClockIn(std::int64_t* now) {
  // The new place takes over the current time before now_ points to it, so the clock does not
  // jump.
  std::int64_t* keeper = now != nullptr ? now : &ownNow_;
  *keeper = *now_;
  now_ = keeper;
}

void Scheduler::Add(Timer& timer) {
  timer.scheduler_ = this;
  timers_.push_back(&timer);
  timer.state_->Restart(Now());
}

void Scheduler::Remove(Timer& timer) {
  std::erase(timers_, &timer);
  timer.scheduler_ = nullptr;
}

Timer* Scheduler::NextTimer() const {
  Timer* next = nullptr;
  for (Timer* timer : timers_) {
    // The strict comparison leaves a tie with the timer added first.
    if (timer->Running() && (next == nullptr || timer->state_->due < next->state_->due)) {
      next = timer;
    }
  }
  return next;
}

// Fired runs before the handler. A timer begun at 0 with interval 100 that first fires at 250 is
// next due at 300, with no extra call for 200.
void Scheduler::Fire(Timer& timer) {
  // The next due time counts from the clock at which the handler starts; the
  // handler may still switch the timer off, on or to another interval.
  timer.state_->Fired(Now());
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
    backend_.Pump(queue_, Now());
    Timer* timer = NextTimer();
    const std::int64_t timerTime = timer != nullptr ? timer->state_->due : kNever;
    const std::int64_t eventTime = queue_.NextTime().value_or(kNever);
    const std::int64_t next = std::min(timerTime, eventTime);
    const auto end = backend_.EndTime();
    // Something due exactly at the end time still runs.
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
      // The wait may have ended early because of new input, so the earliest thing is chosen
      // afresh.
      continue;
    }
    *now_ = std::max(*now_, next);
    if (timer != nullptr && timerTime <= eventTime) {
      Fire(*timer);
    } else {
      InputEvent event = queue_.Pop();
      if (meaning_) {
        if (auto meant = meaning_(event)) {
          // The replacements go through the loop again from the front of the queue; an empty list
          // simply drops the event.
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
  const std::int64_t from = Now();
  *now_ += ms;
  backend_.Sleep(from, Now(), queue_);
  backend_.Pump(queue_, Now());
  // This has to come before the key events are taken, or a pad button pressed during the pause
  // would not count among them.
  if (meaning_) queue_.ReplaceUpTo(Now(), meaning_);
  // Other events up to the new time stay queued for the loop.
  for (const InputEvent& key : queue_.TakeKeyEventsUpTo(Now())) {
    if (onEvent_) onEvent_(key);
  }
}

}  // namespace platform
