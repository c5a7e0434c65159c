/*
 * Makes the folder, builds a file name from the local time and hands the picture to SavePng under
 * the first free name.
 */
#include "platform/Screenshots.h"

#include <string>
#include <system_error>

#include "platform/Error.h"
#include "platform/Png.h"

namespace platform {

namespace fs = std::filesystem;

fs::path SaveScreenshot(const Bitmap& picture, const fs::path& folder, std::time_t when) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw FileError(folder.string() + ": cannot create the folder: " + error.message());
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  fs::path file = folder / ("zwirk-" + std::string(stamp) + ".png");
  // Counting starts at 2 because the plain name is the first. An error from exists reads as false
  // and ends the loop.
  for (int n = 2; fs::exists(file, error); ++n) {
    file = folder / ("zwirk-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
  }
  SavePng(picture, file);
  return file;
}

}  // namespace platform
