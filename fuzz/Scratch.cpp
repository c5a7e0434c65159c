/*
 * Asks without throwing, so a missing or read-only /dev/shm just leads to the temporary folder.
 */
#include "Scratch.h"

#include <unistd.h>

namespace fuzz {

std::filesystem::path ScratchRoot() {
  const std::filesystem::path memory = "/dev/shm";
  std::error_code error;
  if (std::filesystem::is_directory(memory, error) && access(memory.c_str(), W_OK) == 0) {
    return memory;
  }
  return std::filesystem::temp_directory_path();
}

}  // namespace fuzz
