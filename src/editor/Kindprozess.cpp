/*
 * Runs a program with one output tied to a non-blocking pipe, which the parent drains through
 * Lies(). Ende() belongs after Lies() has returned false, since it waits for the child without a
 * time limit; a child not collected by then is killed and reaped by the destructor.
 */
#include "editor/Kindprozess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Error.h"

namespace editor {

Kindprozess::Kindprozess(const std::vector<std::string>& Argumente, Ausgabe Welche) {
  std::vector<char*> Zeiger;
  for (const std::string& A : Argumente) Zeiger.push_back(const_cast<char*>(A.c_str()));
  Zeiger.push_back(nullptr);
  int Rohr[2];
  if (Argumente.empty() || pipe2(Rohr, O_CLOEXEC) != 0) throw platform::Error("no pipe");
  const int Ziel = Welche == Ausgabe::Standard ? STDOUT_FILENO : STDERR_FILENO;
  const int Andere = Welche == Ausgabe::Standard ? STDERR_FILENO : STDOUT_FILENO;
  Kind_ = fork();
  if (Kind_ == 0) {
    // dup2 leaves the copy without the close-on-exec flag, so the chosen output survives execv
    // while both original pipe ends close.
    dup2(Rohr[1], Ziel);
    const int Nichts = open("/dev/null", O_WRONLY);
    if (Nichts >= 0) dup2(Nichts, Andere);
    execv(Zeiger[0], Zeiger.data());
    _exit(127);
  }
  // The reader sees the end of the output once no write end is open, the parent's own included.
  close(Rohr[1]);
  Rohr_ = Rohr[0];
  if (Kind_ < 0) {
    // The destructor does not run when a constructor throws, so the read end is closed here.
    close(Rohr_);
    throw platform::Error("cannot start " + Argumente.front());
  }
  fcntl(Rohr_, F_SETFL, fcntl(Rohr_, F_GETFL) | O_NONBLOCK);
}

Kindprozess::~Kindprozess() {
  if (Kind_ > 0) {
    kill(Kind_, SIGKILL);
    waitpid(Kind_, nullptr, 0);
  }
  if (Rohr_ >= 0) close(Rohr_);
}

bool Kindprozess::Lies(std::string& Text, bool Warten) {
  if (Rohr_ < 0) return false;
  char Puffer[65536];
  while (true) {
    const ssize_t n = read(Rohr_, Puffer, sizeof Puffer);
    if (n > 0) {
      Text.append(Puffer, static_cast<std::size_t>(n));
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      if (!Warten) return true;
      pollfd P{Rohr_, POLLIN, 0};
      poll(&P, 1, -1);
      continue;
    }
    close(Rohr_);
    Rohr_ = -1;
    return false;
  }
}

std::optional<int> Kindprozess::Ende() {
  if (Kind_ <= 0) return std::nullopt;
  int Status = 0;
  while (waitpid(Kind_, &Status, 0) < 0 && errno == EINTR) {
  }
  // A reaped process number may be given to another process; -1 keeps the destructor from killing
  // that one.
  Kind_ = -1;
  if (WIFEXITED(Status)) return WEXITSTATUS(Status);
  return std::nullopt;
}

}  // namespace editor
