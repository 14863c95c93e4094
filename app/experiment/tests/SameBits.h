#pragma once

#include <cstdint>
#include <cstring>

// Bit for bit: -0 differs from +0, and a NaN equals itself.
inline std::uint64_t Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline bool SameBits(double a, double b) { return Bits(a) == Bits(b); }
