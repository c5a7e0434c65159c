#pragma once
// The game's own executable in a child process, for the editor's work in the
// background (the recorded run's check, the search for a winning run): one of
// its outputs comes through a pipe and is read without waiting, the other goes
// nowhere. Ending the object kills the child.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace editor {

class Kindprozess {
 public:
  enum class Ausgabe { Standard, Fehler };  // which output the pipe takes

  // Starts `Argumente` (the first is the program). Throws platform::Error when
  // it cannot start.
  Kindprozess(const std::vector<std::string>& Argumente, Ausgabe Welche);
  ~Kindprozess();
  Kindprozess(const Kindprozess&) = delete;
  Kindprozess& operator=(const Kindprozess&) = delete;

  // Appends a piece of what the child wrote to `Text`: without `Warten` nothing
  // when it wrote nothing new, with `Warten` the next piece. False once the
  // child's output has ended.
  bool Lies(std::string& Text, bool Warten);
  // After Lies returned false: how the child ended (its exit status, or none
  // when a signal killed it).
  std::optional<int> Ende();

 private:
  pid_t Kind_ = -1;
  int Rohr_ = -1;
};

}  // namespace editor
