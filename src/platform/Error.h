#pragma once
// The errors of the platform layer. Their text is what the player reads in the
// error box, so it names the file and says what was expected.

#include <stdexcept>
#include <string>

namespace platform {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that is missing or cannot be read.
class FileError : public Error {
 public:
  using Error::Error;
};

// Decimal text that is not a whole number.
class ConvertError : public Error {
 public:
  using Error::Error;
};

}  // namespace platform
