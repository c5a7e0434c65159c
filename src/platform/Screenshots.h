#pragma once
// Screenshots: a picture saved as PNG under a name of its own in a folder.

#include <ctime>
#include <filesystem>

#include "platform/Bitmap.h"

namespace platform {

// Saves `picture` in `folder` (created when missing) as zwirk-YYYY-MM-DD-HHMMSS.png
// for the local time `when`, with -2, -3, ... added when that name is taken.
// Returns the file. Throws FileError naming the file and the reason.
std::filesystem::path SaveScreenshot(const Bitmap& picture, const std::filesystem::path& folder,
                                     std::time_t when);

}  // namespace platform
