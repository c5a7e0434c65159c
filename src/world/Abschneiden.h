#pragma once
// Every conversion of a double to a pixel cuts toward zero. A value beyond the
// whole numbers wraps around as a 32-bit number would, never undefined.

#include <cmath>
#include <cstdint>

inline int Abschneiden(double Wert) {
  if (std::isnan(Wert)) return 0;
  const double Gekappt = std::fmax(std::fmin(Wert, 9.2e18), -9.2e18);
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::int64_t>(Gekappt)));
}
