/*
 * Converts pictures to the bytes of a 24-bit BMP and back; saving and loading wrap these two
 * conversions with file access. Both directions share the header sizes and the row padding, so a
 * change to either affects writing and reading alike. Bytes that cannot be decoded raise
 * invalid_argument, which loading turns into an error that names the file.
 */
#include "Bmp.h"

#include <stdexcept>

#include "Source.h"

namespace assetgen {

namespace {
constexpr unsigned kFileHeader = 14;
constexpr unsigned kInfoHeader = 40;

// Rounds a row up to a multiple of 4 bytes: width 4 needs 12 and stays 12, width 5 needs 15 and
// takes 16.
std::size_t RowBytes(int width) { return (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4; }
}  // namespace

std::string EncodeBmp(const Image& image) {
  if (image.width <= 0 || image.height <= 0) throw std::invalid_argument("empty picture");
  const std::size_t row = RowBytes(image.width);
  const std::size_t data = row * image.height;
  std::string out;
  out.reserve(kFileHeader + kInfoHeader + data);
  out += "BM";
  // The size of the whole file. A 2 x 2 picture has rows of 8 bytes, so 16 bytes of pixels and 70
  // in all.
  PutU32(out, kFileHeader + kInfoHeader + data);
  PutU32(out, 0);                          // reserved
  PutU32(out, kFileHeader + kInfoHeader);  // offset of the pixels
  PutU32(out, kInfoHeader);
  PutU32(out, static_cast<unsigned long>(image.width));
  PutU32(out, static_cast<unsigned long>(image.height));  // positive: bottom-up
  PutU16(out, 1);                                        // planes
  PutU16(out, 24);                                       // bits per pixel
  PutU32(out, 0);                                        // no compression
  PutU32(out, data);
  PutU32(out, 2835);  // 72 dpi
  PutU32(out, 2835);
  // Colours used and colours important: both 0, as there is no palette.
  PutU32(out, 0);
  PutU32(out, 0);
  for (int y = image.height - 1; y >= 0; --y) {
    std::size_t written = 0;
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.At(x, y);
      out += static_cast<char>(p & 0xFF);          // blue
      out += static_cast<char>((p >> 8) & 0xFF);   // green
      out += static_cast<char>((p >> 16) & 0xFF);  // red
      written += 3;
    }
    out.append(row - written, '\0');
  }
  return out;
}

Image DecodeBmp(const std::string& bytes) {
  // The length check comes first, so the header fields read below lie inside the bytes.
  if (bytes.size() < kFileHeader + kInfoHeader || bytes[0] != 'B' || bytes[1] != 'M') {
    throw std::invalid_argument("not a BMP file");
  }
  const unsigned long offset = GetU32(bytes, 10);
  const long width = static_cast<long>(GetU32(bytes, 18));
  // The height is signed, and a negative one means rows from the top down. Without the 32-bit
  // cast, a wider long would turn it into a huge positive number.
  long height = static_cast<std::int32_t>(GetU32(bytes, 22));
  const unsigned bits = GetU16(bytes, 28);
  const unsigned long compression = GetU32(bytes, 30);
  if (bits != 24 || compression != 0) throw std::invalid_argument("not a 24-bit BMP");
  const bool topDown = height < 0;
  if (topDown) height = -height;
  // Checked before the picture is created, so a damaged header cannot ask for an enormous
  // allocation.
  if (width <= 0 || height <= 0 || width > 20000 || height > 20000) {
    throw std::invalid_argument("implausible BMP size");
  }
  Image image(static_cast<int>(width), static_cast<int>(height));
  const std::size_t row = RowBytes(image.width);
  if (offset + row * image.height > bytes.size()) throw std::invalid_argument("BMP is cut short");
  for (int r = 0; r < image.height; ++r) {
    // In a bottom-up file of height 3, stored row 0 becomes picture row 2.
    const int y = topDown ? r : image.height - 1 - r;
    const std::size_t base = offset + row * r;
    for (int x = 0; x < image.width; ++x) {
      const auto b = static_cast<unsigned char>(bytes[base + 3 * x]);
      const auto g = static_cast<unsigned char>(bytes[base + 3 * x + 1]);
      const auto red = static_cast<unsigned char>(bytes[base + 3 * x + 2]);
      image.At(x, y) = (static_cast<std::uint32_t>(red) << 16) | (g << 8) | b;
    }
  }
  return image;
}

void SaveBmp(const std::filesystem::path& file, const Image& image) {
  WriteFile(file, EncodeBmp(image));
}

Image LoadBmp(const std::filesystem::path& file) {
  try {
    return DecodeBmp(ReadFile(file));
  } catch (const std::invalid_argument& e) {
    throw SourceError(file.string(), 0, e.what());
  }
}

}  // namespace assetgen
