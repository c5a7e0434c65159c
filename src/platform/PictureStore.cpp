#include "platform/PictureStore.h"

#include <fstream>
#include <optional>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Larger files are decoded at every load, as if there were no store.
constexpr std::streamoff kLargestShared = 64LL * 1024 * 1024;
// Pictures that nothing shows any more are kept up to about this many bytes
// (file and pixels), so that a level started again, or a figure turning back,
// finds them decoded.
constexpr std::size_t kKeptUnused = 64 * 1024 * 1024;

// The whole file, unless it is larger than kLargestShared or cannot be read.
std::optional<std::string> ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kLargestShared) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  in.read(bytes.data(), size);
  if (in.gcount() != size) return std::nullopt;
  return bytes;
}

std::size_t Footprint(const std::string& bytes, const Bitmap& bitmap) {
  return bytes.size() + sizeof(std::uint32_t) * static_cast<std::size_t>(bitmap.Width()) *
                            static_cast<std::size_t>(bitmap.Height());
}

}  // namespace

Picture PictureStore::Load(std::string_view relative) {
  if (batches_ > 0) {
    if (auto known = batch_.find(std::string(relative)); known != batch_.end()) {
      return known->second;
    }
  }
  const fs::path file = folder_.Find(relative);
  Picture picture = Read(file);
  if (batches_ > 0) batch_.emplace(std::string(relative), picture);
  return picture;
}

Picture PictureStore::Read(const fs::path& file) {
  std::optional<std::string> bytes = ReadWhole(file);
  if (!bytes) {
    ++decodes_;
    return Picture(std::make_shared<const Bitmap>(Bitmap::Load(file)));
  }
  const std::string key = file.string();
  auto known = files_.find(key);
  if (known != files_.end()) {
    if (known->second.bytes == *bytes) return Picture(known->second.bitmap);
    storedBytes_ -= Footprint(known->second.bytes, *known->second.bitmap);
    files_.erase(known);
  }
  ++decodes_;
  std::optional<Bitmap> decoded = Bitmap::Decode(*bytes);
  // The file's own load says what is wrong with it, in the words it always used.
  if (!decoded) return Picture(std::make_shared<const Bitmap>(Bitmap::Load(file)));
  auto bitmap = std::make_shared<const Bitmap>(std::move(*decoded));
  storedBytes_ += Footprint(*bytes, *bitmap);
  files_.emplace(key, File{std::move(*bytes), bitmap});
  if (storedBytes_ > kKeptUnused) ForgetUnused();
  return Picture(std::move(bitmap));
}

void PictureStore::ForgetUnused() {
  for (auto it = files_.begin(); it != files_.end();) {
    if (it->second.bitmap.use_count() == 1) {
      storedBytes_ -= Footprint(it->second.bytes, *it->second.bitmap);
      it = files_.erase(it);
    } else {
      ++it;
    }
  }
}

PictureStore::Batch::Batch(PictureStore& store) : store_(store) { ++store_.batches_; }

PictureStore::Batch::~Batch() {
  if (--store_.batches_ == 0) store_.batch_.clear();
}

}  // namespace platform
