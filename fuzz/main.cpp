// libFuzzer's entry for a fuzzer built from one target's file: it runs the one
// target that registered.

#include <cstdio>
#include <cstdlib>

#include "Target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::Target& target = [] {
    if (fuzz::Targets().size() != 1) {
      std::fprintf(stderr, "a fuzzer is built from exactly one target's file\n");
      std::abort();
    }
    return fuzz::Targets().front();
  }();
  target.run({data, size});
  return 0;
}
