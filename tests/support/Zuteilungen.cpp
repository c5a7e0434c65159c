/*
 * Routes the plain forms of global new and delete through malloc and free, checking each requested
 * size against a shared threshold. A GrosseZuteilungen lowers that threshold while it lives, and
 * requests on any thread that reach it raise one shared count.
 */
#include "support/Zuteilungen.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// Initialised at compile time, so allocations made before main already find it set.
std::atomic<std::size_t> Schwelle{SIZE_MAX};
std::atomic<int> Gezaehlt{0};

// Counts before malloc runs, so failed requests count too. Zero bytes become 1: malloc(0) may
// return null, which HoleOderWirf would turn into bad_alloc.
void* Hole(std::size_t Bytes) noexcept {
  if (Bytes >= Schwelle.load(std::memory_order_relaxed)) {
    Gezaehlt.fetch_add(1, std::memory_order_relaxed);
  }
  return std::malloc(Bytes == 0 ? 1 : Bytes);
}

void* HoleOderWirf(std::size_t Bytes) {
  if (void* p = Hole(Bytes)) return p;
  throw std::bad_alloc();
}

}  // namespace

GrosseZuteilungen::GrosseZuteilungen(std::size_t AbBytes) {
  // Zeroed before the threshold drops; the other way round, a request counted in between would be
  // lost.
  Gezaehlt = 0;
  Schwelle = AbBytes;
}

GrosseZuteilungen::~GrosseZuteilungen() { Schwelle = SIZE_MAX; }

int GrosseZuteilungen::Anzahl() const { return Gezaehlt; }

// Every plain form of new and delete, so that each pair meets on malloc and free.
void* operator new(std::size_t Bytes) { return HoleOderWirf(Bytes); }
void* operator new[](std::size_t Bytes) { return HoleOderWirf(Bytes); }
void* operator new(std::size_t Bytes, const std::nothrow_t&) noexcept { return Hole(Bytes); }
void* operator new[](std::size_t Bytes, const std::nothrow_t&) noexcept { return Hole(Bytes); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
