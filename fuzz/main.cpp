// libFuzzer's entry for a fuzzer built from one target's file: it runs the one
// target that registered.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Scratch.h"
#include "Target.h"

// AddressSanitizer keeps freed memory poisoned until 256 MiB more is freed; a
// run frees far less than 16 MiB, and with the smaller quarantine the fuzzers
// touch fresh pages less often and run about a third faster. ASAN_OPTIONS
// still decides when it is set.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

// The player's own folders, as the XDG variables name them, never reach a
// fuzzer: a map or picture of theirs would change what a level start finds
// (and what its errors say), and nothing a fuzzer does may write there.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string none = (fuzz::ScratchRoot() / "zwirk-fuzz-no-player").string();
  setenv("XDG_DATA_HOME", none.c_str(), 1);
  setenv("XDG_CONFIG_HOME", none.c_str(), 1);
  return 0;
}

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
