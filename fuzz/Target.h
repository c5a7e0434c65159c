#pragma once
// A fuzz target: a plain function that takes any bytes, hands them to one of the
// game's readers of outside input and returns. It never crashes; where the
// reader breaks a promise it throws Broken. libFuzzer's main calls it, and so
// does the ordinary test suite for every kept input.
//
// A target's file registers it once:
//   const fuzz::Register kEintrag{"level", Lauf};

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

using Entry = void (*)(std::span<const std::uint8_t> input);

struct Target {
  std::string_view name;
  Entry run;
};

class Register {
 public:
  Register(std::string_view name, Entry run);
};

// Every registered target, in the order they registered.
const std::vector<Target>& Targets();
// The target of that name, or nullptr.
const Target* Find(std::string_view name);

// A promise the code under test did not keep. Escaping the target, it ends a
// fuzz run as a crash and fails the replay test with the input's name.
class Broken : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

inline void Expect(bool kept, const std::string& promise) {
  if (!kept) throw Broken(promise);
}

}  // namespace fuzz
