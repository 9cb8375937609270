#pragma once
// The processor's vector unit at the machine's hand-overs to the host.

namespace pc {

// Clears the upper halves of the AVX registers (vzeroupper) where the processor has AVX. Code
// built for SSE only, as the host's libraries may be (the resampler's sinc filter), runs each
// of its instructions against those halves while they are dirty: measured here at twice the
// resampler's time. Our vector code and the C library's copies can leave them dirty, so the
// machine clears them before it hands frames and audio to the sinks.
void settle_vector_unit();

}  // namespace pc
