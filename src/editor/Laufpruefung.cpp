#include "editor/Laufpruefung.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/InputScript.h"

namespace editor {

namespace fs = std::filesystem;

namespace {

// The trace holds this in the first state after the figure reached the goal.
constexpr std::string_view kGewonnen = "\"Gewonnen\":true";

// How long the replay runs after the run's last input: the figure may still
// be on its way to the goal.
constexpr std::int64_t kNachlauf = 5000;

}  // namespace

Laufpruefung::Laufpruefung(fs::path Programm, fs::path Spielordner)
    : Programm_(std::move(Programm)), Spielordner_(std::move(Spielordner)) {}

Laufpruefung::~Laufpruefung() { Abbrechen(); }

void Laufpruefung::Starte(const std::string& Bytes, const std::string& Name,
                          const fs::path& Lauf) {
  Abbrechen();
  Grund_.clear();
  std::int64_t Bis = kNachlauf;
  try {
    const platform::InputScript Skript = platform::LoadInputScript(Lauf);
    if (!Skript.events.empty()) Bis += Skript.events.back().time;
    std::string Vorlage = (fs::temp_directory_path() / "zwirk-lauf-XXXXXX").string();
    if (mkdtemp(Vorlage.data()) == nullptr) {
      throw platform::FileError("cannot make a temporary folder for the replay");
    }
    Ordner_ = Vorlage;
    platform::WriteFileAtomically(Ordner_ / fs::path(Name).filename(), Bytes);
  } catch (const platform::Error& e) {
    Grund_ = e.what();
    Beende(Stand::Fehler);
    return;
  }

  const std::vector<std::string> Argumente{
      Programm_.string(), "--headless", "--dir", Spielordner_.string(),
      "--level", (Ordner_ / fs::path(Name).filename()).string(), "--input", Lauf.string(),
      "--until", std::to_string(Bis), "--trace", "-"};
  std::vector<char*> Zeiger;
  for (const std::string& A : Argumente) Zeiger.push_back(const_cast<char*>(A.c_str()));
  Zeiger.push_back(nullptr);
  int Rohr[2];
  if (pipe2(Rohr, O_CLOEXEC) != 0) {
    Grund_ = "cannot start the replay: no pipe";
    Beende(Stand::Fehler);
    return;
  }
  Kind_ = fork();
  if (Kind_ == 0) {
    dup2(Rohr[1], STDOUT_FILENO);
    const int Nichts = open("/dev/null", O_WRONLY);
    if (Nichts >= 0) dup2(Nichts, STDERR_FILENO);
    execv(Zeiger[0], Zeiger.data());
    _exit(127);
  }
  close(Rohr[1]);
  Ausgabe_ = Rohr[0];
  if (Kind_ < 0) {
    Grund_ = "cannot start the replay";
    Beende(Stand::Fehler);
    return;
  }
  fcntl(Ausgabe_, F_SETFL, fcntl(Ausgabe_, F_GETFL) | O_NONBLOCK);
  Stand_ = Stand::Laeuft;
}

void Laufpruefung::Abbrechen() { Beende(Stand::Ohne); }

Laufpruefung::Stand Laufpruefung::Abfragen() {
  if (Stand_ == Stand::Laeuft) Lies(false);
  return Stand_;
}

Laufpruefung::Stand Laufpruefung::Warten() {
  if (Stand_ == Stand::Laeuft) Lies(true);
  return Stand_;
}

void Laufpruefung::Lies(bool Warten) {
  char Puffer[65536];
  while (true) {
    const ssize_t n = read(Ausgabe_, Puffer, sizeof Puffer);
    if (n > 0) {
      Rest_.append(Puffer, static_cast<std::size_t>(n));
      if (Rest_.find(kGewonnen) != std::string::npos) return Beende(Stand::Gewinnt);
      Rest_.erase(0, Rest_.size() - std::min(Rest_.size(), kGewonnen.size() - 1));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      if (!Warten) return;
      pollfd P{Ausgabe_, POLLIN, 0};
      poll(&P, 1, -1);
      continue;
    }
    // The replay has ended without reaching the goal.
    int Status = 0;
    waitpid(Kind_, &Status, 0);
    Kind_ = -1;
    if (WIFEXITED(Status) && WEXITSTATUS(Status) == 0) return Beende(Stand::GewinntNicht);
    Grund_ = "the replay failed (" +
             (WIFEXITED(Status) ? "exit status " + std::to_string(WEXITSTATUS(Status))
                                : std::string("killed by a signal")) +
             ")";
    return Beende(Stand::Fehler);
  }
}

void Laufpruefung::Beende(Stand S) {
  if (Kind_ > 0) {
    kill(Kind_, SIGKILL);
    waitpid(Kind_, nullptr, 0);
  }
  Kind_ = -1;
  if (Ausgabe_ >= 0) close(Ausgabe_);
  Ausgabe_ = -1;
  Rest_.clear();
  if (!Ordner_.empty()) {
    std::error_code Fehler;
    fs::remove_all(Ordner_, Fehler);
    Ordner_.clear();
  }
  Stand_ = S;
}

}  // namespace editor
