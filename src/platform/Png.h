#pragma once
// Pictures for people: screenshots and level overviews are written as PNG.

#include <filesystem>

#include "platform/Bitmap.h"

namespace platform {

// Writes `picture` as a 24-bit PNG, through a temporary file so that a reader
// never finds half a picture. Throws FileError naming the file and the reason.
void SavePng(const Bitmap& picture, const std::filesystem::path& file);

// Reads a PNG (or any picture SDL2_image knows) into a Bitmap. Throws FileError.
Bitmap LoadPng(const std::filesystem::path& file);

}  // namespace platform
