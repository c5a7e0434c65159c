#pragma once
// The pictures of the game folder, each file decoded once and shared by all
// that show it. A load still finds the file and reads it, so a file that has
// gone missing, changed or broken gives exactly what decoding it afresh would
// give, at the same moment: only the decoding of unchanged bytes is saved. A
// failed load leaves nothing behind.
//
// Within a batch (the load of a level, where thousands of objects may name the
// same few files) a name loaded once is taken as it is, without asking the
// disk again.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Bitmap.h"
#include "platform/GameFolder.h"
#include "platform/Picture.h"

namespace platform {

class PictureStore {
 public:
  explicit PictureStore(const GameFolder& folder) : folder_(folder) {}
  PictureStore(const PictureStore&) = delete;
  PictureStore& operator=(const PictureStore&) = delete;

  // The picture named relative to the game folder. Throws FileError as
  // Bitmap::Load does, or when the file is not found.
  Picture Load(std::string_view relative);

  // While one lives, names are found and read once. Batches may nest.
  class Batch {
   public:
    explicit Batch(PictureStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PictureStore& store_;
  };

  // How many times a file has been decoded so far.
  std::size_t Decodes() const { return decodes_; }

 private:
  struct File {
    std::string bytes;  // as read when it was decoded
    std::shared_ptr<const Bitmap> bitmap;
  };

  Picture Read(const std::filesystem::path& file);
  void ForgetUnused();

  const GameFolder& folder_;
  std::unordered_map<std::string, File> files_;  // by the file found
  std::size_t storedBytes_ = 0;
  std::unordered_map<std::string, Picture> batch_;  // by the name given
  int batches_ = 0;
  std::size_t decodes_ = 0;
};

}  // namespace platform
