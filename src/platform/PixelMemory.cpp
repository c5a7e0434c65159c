#include "platform/PixelMemory.h"

#include <sys/mman.h>

#include <cstring>
#include <new>

namespace platform {

namespace {

constexpr std::size_t kPage = std::size_t{2} << 20;  // a large page on x86-64 and arm64
constexpr std::size_t kLarge = kPage / 4;            // from here on in large pages

}  // namespace

void* TakePixelMemory(std::size_t bytes) {
  if (bytes < kLarge) return ::operator new(bytes);
  // Whole large pages from a page boundary on, the block as the heap gave it
  // noted just before.
  const std::size_t length = (bytes + kPage - 1) / kPage * kPage;
  if (length > static_cast<std::size_t>(-1) - kPage - sizeof(void*)) throw std::bad_alloc();
  void* const block = ::operator new(length + kPage + sizeof(void*));
  const auto start = (reinterpret_cast<std::uintptr_t>(block) + sizeof(void*) + kPage - 1) /
                     kPage * kPage;
  void* const memory = reinterpret_cast<void*>(start);
  std::memcpy(static_cast<char*>(memory) - sizeof(void*), &block, sizeof(void*));
  madvise(memory, length, MADV_HUGEPAGE);  // a wish: without large pages all works as well
  return memory;
}

void GivePixelMemory(void* memory, std::size_t bytes) {
  if (bytes < kLarge) {
    ::operator delete(memory);
    return;
  }
  void* block = nullptr;
  std::memcpy(&block, static_cast<char*>(memory) - sizeof(void*), sizeof(void*));
  ::operator delete(block);
}

}  // namespace platform
