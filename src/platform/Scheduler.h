#pragma once
// One loop with a virtual clock drives every timer and every input event, in
// the window and headless alike. Times are whole milliseconds from 0.
//
// - The loop takes the earliest next thing; at equal times timers go first, in
//   the order they were added, then the event.
// - A timer switched on at c is due at c + interval, c + 2 x interval, ...; after
//   it fires, its next due time is the first of these after the clock at which its
//   handler started, so periods missed during a pause merge into one call.
// - A pause moves the clock and then applies the key events up to the new clock.
// - An event that stands for others (a pad button: a key in play, a click over
//   the menu) is turned into what it means when the clock reaches it, in the
//   loop or in a pause; what it means takes its place in the queue.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/EventQueue.h"

namespace platform {

class Scheduler;

// Thrown through every handler and nested loop when the program ends.
// Deliberately not a std::exception: no error handler may swallow it.
struct ProgramEnd {};

// What a timer is, as a plain value: its interval, whether it is on, when its
// period began and when it is next due. A game keeps these in its own state, so
// that the state can be copied with its timers.
struct TimerState {
  int interval = 0;
  bool enabled = false;
  std::int64_t start = 0;
  std::int64_t due = 0;

  // Switching on a timer that is on changes nothing; off and on again restarts
  // its period at `now`.
  void SetEnabled(bool on, std::int64_t now);
  // A different interval on a timer that is on restarts its period at `now`.
  void SetInterval(int newInterval, std::int64_t now);
  void Restart(std::int64_t now) {
    start = now;
    due = now + interval;
  }
  bool Running() const { return enabled && interval > 0; }
  // Its handler starts at `now`: it is next due at the first end of a period
  // after that, so that periods missed meanwhile merge into this one call.
  void Fired(std::int64_t now) { due = start + ((now - start) / interval + 1) * interval; }

  bool operator==(const TimerState&) const = default;
};

// A named timer of the loop with its handler. It keeps its state itself, or in
// a TimerState that lives elsewhere (a game's state) and outlives it.
class Timer {
 public:
  Timer(std::string name, int interval, bool enabled);
  Timer(std::string name, TimerState& state);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  bool Enabled() const { return state_->enabled; }
  int Interval() const { return state_->interval; }
  const std::string& Name() const { return name_; }
  // Switching on a timer that is on changes nothing; off and on restarts its period.
  void SetEnabled(bool enabled);
  // A different interval on a running timer restarts its period.
  void SetInterval(int interval);

  std::function<void()> OnTimer;

 private:
  friend class Scheduler;
  bool Running() const { return state_->Running() && scheduler_ != nullptr; }

  std::string name_;
  TimerState own_;
  TimerState* state_;
  Scheduler* scheduler_ = nullptr;
};

class Scheduler {
 public:
  using EventHandler = std::function<void(const InputEvent&)>;
  using Dispatcher = std::function<void(const std::function<void()>&)>;

  explicit Scheduler(Backend& backend);

  std::int64_t Now() const { return *now_; }
  // Keeps the clock in `now` from here on (it takes the clock's value), or in the
  // scheduler itself again (nullptr).
  void KeepClockIn(std::int64_t* now);
  // Timers are added in the order that decides ties; a timer that is on begins its
  // period now.
  void Add(Timer& timer);
  void Remove(Timer& timer);
  EventQueue& Queue() { return queue_; }

  // Where events go when the loop applies them, and how handlers are run.
  void SetEventHandler(EventHandler handler) { onEvent_ = std::move(handler); }
  void SetDispatcher(Dispatcher dispatcher) { dispatch_ = std::move(dispatcher); }
  void SetMeaning(EventQueue::Meaning meaning) { meaning_ = std::move(meaning); }

  // Runs the loop until the program ends. Returns normally then.
  void Run();
  // A nested loop (a modal box) until `done` holds. Throws ProgramEnd when the
  // program ends meanwhile.
  void RunUntil(const std::function<bool()>& done);
  // Holds the one thread for `ms`; a pause of 0 or less pauses nothing.
  void Pause(int ms);
  // Ends the program once the running handler returns.
  void Quit() { quitting_ = true; }
  bool Quitting() const { return quitting_; }

 private:
  Timer* NextTimer() const;
  void Fire(Timer& timer);

  Backend& backend_;
  EventQueue queue_;
  std::vector<Timer*> timers_;
  EventHandler onEvent_;
  Dispatcher dispatch_;
  EventQueue::Meaning meaning_;
  std::int64_t ownNow_ = 0;
  std::int64_t* now_ = &ownNow_;
  bool quitting_ = false;
};

}  // namespace platform
