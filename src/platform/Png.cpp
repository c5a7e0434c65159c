/*
 * Converts between bitmaps and picture files through SDL surfaces. Saving encodes the whole PNG
 * into a string and only then hands it to the atomic file write; loading brings whatever format
 * was read to 32-bit pixels and copies them. Failures on the SDL side become FileError with SDL's
 * own message.
 */
#include "platform/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/Error.h"

namespace platform {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// An SDL stream that appends everything written to it to a string.
SDL_RWops* StringWriter(std::string& out) {
  SDL_RWops* stream = SDL_AllocRW();
  if (stream == nullptr) return nullptr;
  // The stream keeps only a pointer, so the string must outlive it.
  stream->hidden.unknown.data1 = &out;
  stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
  // Size and seek report failure and read gives nothing: the stream can only be written from start
  // to end.
  stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto* target = static_cast<std::string*>(self->hidden.unknown.data1);
    target->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of objects written, not bytes: 4 objects of 8 bytes append 32 bytes
    // and return 4.
    return count;
  };
  stream->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return stream;
}

}  // namespace

void SavePng(const Bitmap& picture, const std::filesystem::path& file) {
  if (picture.Empty()) throw FileError("cannot write " + file.string() + ": the picture is empty");
  // The bitmap's rows are 0x00RRGGBB words: XRGB8888 as SDL names it.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
                         const_cast<std::uint32_t*>(picture.Row(0)), picture.Width(),
                         picture.Height(), 32, picture.Width() * 4, SDL_PIXELFORMAT_XRGB8888),
                     SDL_FreeSurface);
  // The first surface borrows the bitmap's pixels without copying them; this conversion makes a
  // separate copy with three bytes a pixel, dropping the unused one.
  SurfacePtr rgb(surface ? SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB24, 0)
                         : nullptr,
                 SDL_FreeSurface);
  std::string bytes;
  SDL_RWops* stream = rgb ? StringWriter(bytes) : nullptr;
  // The 1 makes SDL_image close the stream, which also frees it through the close handler above.
  if (stream == nullptr || IMG_SavePNG_RW(rgb.get(), stream, 1) != 0) {
    throw FileError("cannot write " + file.string() + ": " + SDL_GetError());
  }
  WriteFileAtomically(file, bytes);
}

Bitmap LoadPng(const std::filesystem::path& file) {
  SurfacePtr loaded(IMG_Load(file.string().c_str()), SDL_FreeSurface);
  SurfacePtr rgb(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_XRGB8888, 0)
                        : nullptr,
                 SDL_FreeSurface);
  // A failed load leaves rgb null too, so this one check covers both reading and converting.
  if (!rgb) throw FileError("cannot read picture " + file.string() + ": " + SDL_GetError());
  Bitmap picture(rgb->w, rgb->h);
  for (int y = 0; y < rgb->h; ++y) {
    // Rows are pitch bytes apart, which may be more than four times the width, so each row's start
    // is worked out from the pitch.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const unsigned char*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch);
    for (int x = 0; x < rgb->w; ++x) picture.SetPixel(x, y, row[x]);
  }
  return picture;
}

}  // namespace platform
