// libFuzzer's entry for a fuzzer built from one target's file: it runs the one
// target that registered.

#include <cstdio>
#include <cstdlib>

#include "Target.h"

// AddressSanitizer keeps freed memory poisoned until 256 MiB more is freed; a
// run frees far less than 16 MiB, and with the smaller quarantine the fuzzers
// touch fresh pages less often and run about a third faster. ASAN_OPTIONS
// still decides when it is set.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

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
