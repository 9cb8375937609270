#pragma once
// Virtual time of the emulated PC.
//
// Time is an integer count of picoseconds since power-on. No device period (the PIT's
// 1 193 182 Hz, the VGA dot clocks, the GF1 output rate) is a whole number of picoseconds, so
// devices never add a rounded period to a running time: they compute the n-th event from
// an origin as origin + n * period exactly (see RationalPeriod), which cannot drift.

#include <cstdint>
#include <limits>

namespace pc {

using Time = int64_t;

// Wide enough for n * units * 10^12 over a whole show.
__extension__ typedef __int128 WideTime;

inline constexpr Time kPicosecondsPerSecond = 1'000'000'000'000;
inline constexpr Time kNever = std::numeric_limits<Time>::max();

// A period of `units` cycles of a clock running at `hz`, held as the exact fraction
// units * 10^12 / hz picoseconds.
struct RationalPeriod {
  int64_t units = 1;
  int64_t hz = 1;

  // Time of the n-th period boundary after an origin, rounded down to a picosecond.
  constexpr Time after(int64_t n) const {
    return static_cast<Time>(static_cast<WideTime>(n) * units * kPicosecondsPerSecond / hz);
  }
  // Number of whole periods that have elapsed `elapsed` picoseconds after the origin.
  constexpr int64_t count_at(Time elapsed) const {
    return static_cast<int64_t>(static_cast<WideTime>(elapsed) * hz /
                                (static_cast<WideTime>(units) * kPicosecondsPerSecond));
  }
  constexpr double seconds() const { return static_cast<double>(units) / static_cast<double>(hz); }
};

inline constexpr double to_seconds(Time t) {
  return static_cast<double>(t) / static_cast<double>(kPicosecondsPerSecond);
}

}  // namespace pc
