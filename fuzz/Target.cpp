/*
 * Keeps the targets in a static inside a function, so the list exists whichever file's Register
 * object is constructed first.
 */
#include "Target.h"

namespace fuzz {

namespace {
std::vector<Target>& Registry() {
  static std::vector<Target> targets;
  return targets;
}
}  // namespace

Register::Register(std::string_view name, Entry run) { Registry().push_back({name, run}); }

const std::vector<Target>& Targets() { return Registry(); }

const Target* Find(std::string_view name) {
  for (const Target& target : Registry()) {
    if (target.name == name) return &target;
  }
  return nullptr;
}

}  // namespace fuzz
