#pragma once
// What the loop needs of the outside world: the window system (or a script in
// its place), the passing of time, the picture on screen and the sound device.
// The SDL backend follows the wall clock; the headless backend never waits.

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/EventQueue.h"

namespace platform {

class Sound;
struct Window;

inline constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

class Backend {
 public:
  virtual ~Backend() = default;

  // Moves new input from the window system into the queue, each event stamped
  // with a virtual time no earlier than `now` nor than the previous stamp.
  virtual void Pump(EventQueue& queue, std::int64_t now) = 0;
  // Whether virtual time `time` has come (the wall clock reached it; always, headless).
  virtual bool Reached(std::int64_t time) = 0;
  // Blocks until `time` has come or new input arrived.
  virtual void WaitUntil(std::int64_t time) = 0;
  // A pause of the one thread from `from` to `to`; input that arrives meanwhile
  // is stamped and queued.
  virtual void Sleep(std::int64_t from, std::int64_t to, EventQueue& queue) = 0;
  // The last virtual time the run may reach, if it has one.
  virtual std::optional<std::int64_t> EndTime() const { return std::nullopt; }

  // The window to draw (the SDL backend repaints it as it changes); none headless.
  virtual void Attach(const Window* window) { (void)window; }
  virtual Sound& Audio() = 0;
  // Whether errors and message boxes are echoed to standard error.
  virtual bool EchoMessages() const { return false; }
};

}  // namespace platform
