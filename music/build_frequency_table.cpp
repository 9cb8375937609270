#include "music/voice_tables.h"

namespace show {

std::array<uint16_t, FREQUENCY_LAST_PERIOD + 1> FREQUENCY_TABLE{};

// Period p plays 3579364 / p sample bytes a second; divided by 30.30, rounded half up, that
// is the frequency control which plays them at that rate on the card running 20 voices.
void build_frequency_table() {
  for (uint32_t p = FREQUENCY_FIRST_PERIOD; p <= FREQUENCY_LAST_PERIOD; ++p) {
    const uint32_t q = 3579364 / p;
    const uint32_t scaled = q * 100;
    FREQUENCY_TABLE[p] = static_cast<uint16_t>(scaled / 3030 + (scaled % 3030 >= 1515 ? 1 : 0));
  }
}

}  // namespace show
