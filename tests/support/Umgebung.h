#pragma once
// Sets or clears environment variables for one test and restores them after.
// A program the test starts inherits them.

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

class Umgebung {
 public:
  Umgebung() = default;
  Umgebung(const Umgebung&) = delete;
  Umgebung& operator=(const Umgebung&) = delete;

  void Setze(const char* Name, const char* Wert) {
    if (!Alt_.count(Name)) {
      const char* Bisher = std::getenv(Name);
      Alt_[Name] = Bisher ? std::optional<std::string>(Bisher) : std::nullopt;
    }
    if (Wert) setenv(Name, Wert, 1); else unsetenv(Name);
  }
  void Setze(const char* Name, const std::string& Wert) { Setze(Name, Wert.c_str()); }

  ~Umgebung() {
    for (const auto& [Name, Wert] : Alt_) {
      if (Wert) setenv(Name.c_str(), Wert->c_str(), 1); else unsetenv(Name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> Alt_;
};
