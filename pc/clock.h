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

// A stretch of `units` cycles of a clock at `hz` split into whole picoseconds and the
// remainder in 1/hz picoseconds, found once so that stepping needs no division.
struct PeriodSplit {
  int64_t whole = 0;
  int64_t remainder = 0;
  static constexpr PeriodSplit of(int64_t units, int64_t hz) {
    const WideTime ps = static_cast<WideTime>(units) * kPicosecondsPerSecond;
    return {static_cast<int64_t>(ps / hz), static_cast<int64_t>(ps % hz)};
  }
};

// The boundaries origin + n * period, n = 0, 1, 2, ..., each exactly origin + period.after(n),
// walked without dividing: one step adds the period's whole picoseconds and carries its
// remainder. A clock that follows time forward pays one wide division only when it is moved
// to an arbitrary boundary (seek).
class PeriodSteps {
 public:
  PeriodSteps() = default;
  PeriodSteps(RationalPeriod period, Time origin)
      : origin_(origin),
        time_(origin),
        hz_(period.hz),
        step_(PeriodSplit::of(period.units, period.hz)) {}

  int64_t count() const { return n_; }  // n
  Time time() const { return time_; }   // origin + period.after(n)
  Time next() const { return time_ + step_.whole + (fraction_ + step_.remainder >= hz_ ? 1 : 0); }
  void step() {
    time_ += step_.whole;
    fraction_ += step_.remainder;
    if (fraction_ >= hz_) {
      fraction_ -= hz_;
      ++time_;
    }
    ++n_;
  }
  // Time of boundary n + k (k >= 0) plus `extra`, a split of the same clock, without moving.
  // Divides only when the carried remainders exceed one picosecond.
  Time ahead(int64_t k, PeriodSplit extra = {}) const {
    const int64_t fraction = fraction_ + k * step_.remainder + extra.remainder;
    const int64_t carry = fraction < hz_ ? 0 : fraction < 2 * hz_ ? 1 : fraction / hz_;
    return time_ + k * step_.whole + extra.whole + carry;
  }
  // Moves to boundary n.
  void seek(int64_t n) {
    const WideTime ps =
        static_cast<WideTime>(n) * (static_cast<WideTime>(step_.whole) * hz_ + step_.remainder);
    n_ = n;
    time_ = origin_ + static_cast<Time>(ps / hz_);
    fraction_ = static_cast<int64_t>(ps % hz_);
  }
  // Moves to the last boundary at or before `t` (the first one when `t` is before the origin).
  void seek_time(Time t) {
    if (t < origin_) return seek(0);
    // Boundary n is at or before t when n * units * 10^12 < (t - origin + 1) * hz.
    const WideTime period_ps = static_cast<WideTime>(step_.whole) * hz_ + step_.remainder;
    seek(static_cast<int64_t>((static_cast<WideTime>(t - origin_ + 1) * hz_ - 1) / period_ps));
  }

 private:
  Time origin_ = 0;
  int64_t n_ = 0;
  Time time_ = 0;
  int64_t fraction_ = 0;  // (n * units * 10^12) mod hz
  int64_t hz_ = 1;
  PeriodSplit step_;
};

inline constexpr double to_seconds(Time t) {
  return static_cast<double>(t) / static_cast<double>(kPicosecondsPerSecond);
}

}  // namespace pc
