#pragma once
// Memory for a picture's pixels. A large picture (a background, the frame)
// lies in large pages where the system offers them, so that going over it row
// by row, as every frame does, takes few of the processor's page lookups;
// small ones come from the heap as usual. Both through the global operator new.

#include <cstddef>
#include <cstdint>

namespace platform {

void* TakePixelMemory(std::size_t bytes);
void GivePixelMemory(void* memory, std::size_t bytes);

template <class T>
struct PixelAllocator {
  using value_type = T;
  PixelAllocator() = default;
  template <class U>
  PixelAllocator(const PixelAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(TakePixelMemory(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { GivePixelMemory(p, n * sizeof(T)); }
  friend bool operator==(const PixelAllocator&, const PixelAllocator&) { return true; }
};

}  // namespace platform
