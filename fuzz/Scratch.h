#pragma once
// Where a target writes the files it hands to the game: a folder in memory
// (tmpfs) where the system has one, so that a file costs no disk.

#include <filesystem>

namespace fuzz {

// /dev/shm when it is a folder we may write to, else the temporary folder.
std::filesystem::path ScratchRoot();

}  // namespace fuzz
