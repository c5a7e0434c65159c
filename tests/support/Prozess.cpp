/*
 * Starts a child process with its two outputs on pipes and gathers both until they close or the
 * time is up. Then it closes the read ends and collects the child's status, so no zombie remains.
 */
#include "support/Prozess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <stdexcept>

std::string Prozessergebnis::ErsteZeile() const { return Ausgabe.substr(0, Ausgabe.find('\n')); }

namespace {

// Reads what is there; false once the pipe is closed.
bool Lies(int Fd, std::string& Ziel) {
  char Puffer[4096];
  const ssize_t n = read(Fd, Puffer, sizeof Puffer);
  // 0 is the end of the stream and a negative value an error; both end the reading.
  if (n <= 0) return false;
  Ziel.append(Puffer, static_cast<std::size_t>(n));
  return true;
}

}  // namespace

Prozessergebnis Ausfuehren(const std::string& Programm, const std::vector<std::string>& Argumente,
                           int Sekunden, const std::filesystem::path& Arbeitsordner) {
  int Aus[2], Fehler[2];
  if (pipe(Aus) != 0 || pipe(Fehler) != 0) throw std::runtime_error("pipe failed");
  const pid_t Kind = fork();
  if (Kind < 0) throw std::runtime_error("fork failed");
  if (Kind == 0) {
    dup2(Aus[1], STDOUT_FILENO);
    dup2(Fehler[1], STDERR_FILENO);
    close(Aus[0]);
    close(Fehler[0]);
    // 127 reports that the folder or the program could not be used. _exit leaves without flushing
    // the stream buffers copied from the parent.
    if (!Arbeitsordner.empty() && chdir(Arbeitsordner.c_str()) != 0) _exit(127);
    // The program's path comes first by convention, and execv needs a null pointer at the end.
    std::vector<char*> argv{const_cast<char*>(Programm.c_str())};
    for (const std::string& A : Argumente) argv.push_back(const_cast<char*>(A.c_str()));
    argv.push_back(nullptr);
    execv(Programm.c_str(), argv.data());
    _exit(127);
  }
  // The parent must give up its write ends, or reading would not see the end of the stream when
  // the child exits.
  close(Aus[1]);
  close(Fehler[1]);

  Prozessergebnis Ergebnis;
  const auto Frist = std::chrono::steady_clock::now() + std::chrono::seconds(Sekunden);
  pollfd Fds[2] = {{Aus[0], POLLIN, 0}, {Fehler[0], POLLIN, 0}};
  int Offen = 2;
  while (Offen > 0) {
    // Computed anew each round, so the limit covers the whole run and output does not extend it.
    const auto Rest = std::chrono::duration_cast<std::chrono::milliseconds>(
        Frist - std::chrono::steady_clock::now());
    if (Rest.count() <= 0) {
      kill(Kind, SIGKILL);
      Ergebnis.Abgebrochen = true;
      break;
    }
    // On a timeout or an interruption the loop goes back to check the deadline.
    if (poll(Fds, 2, static_cast<int>(Rest.count())) <= 0) continue;
    for (pollfd& P : Fds) {
      if (P.fd < 0 || (P.revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      if (!Lies(P.fd, P.fd == Aus[0] ? Ergebnis.Ausgabe : Ergebnis.Fehlerausgabe)) {
        // poll skips negative descriptors, so the other pipe can be read on alone.
        P.fd = -1;
        --Offen;
      }
    }
  }
  close(Aus[0]);
  close(Fehler[0]);
  int Status = 0;
  waitpid(Kind, &Status, 0);
  if (!Ergebnis.Abgebrochen && WIFEXITED(Status)) Ergebnis.Status = WEXITSTATUS(Status);
  return Ergebnis;
}

nlohmann::json LetzterZustand(const std::string& Ausgabe) {
  std::istringstream Zeilen(Ausgabe);
  std::string Zeile, Letzte;
  while (std::getline(Zeilen, Zeile)) {
    // Blank lines are passed over; output without any other line makes the parser throw.
    if (!Zeile.empty()) Letzte = Zeile;
  }
  return nlohmann::json::parse(Letzte);
}
