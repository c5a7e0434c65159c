#pragma once
// Counts the allocations of at least a given size made while a counter lives
// (one at a time): the test program replaces the global operator new for it.

#include <cstddef>

class GrosseZuteilungen {
 public:
  explicit GrosseZuteilungen(std::size_t AbBytes);
  ~GrosseZuteilungen();
  GrosseZuteilungen(const GrosseZuteilungen&) = delete;
  GrosseZuteilungen& operator=(const GrosseZuteilungen&) = delete;

  int Anzahl() const;
};
