#pragma once
// Keys and time limits of the DOSBox runs, in seconds after the console answers, at the
// configuration's fixed CPU speed. DOSBox keeps to real time, so the keys land at the same
// points of the show from run to run; each comes well inside the scene it is meant for, so
// that a slower host, which makes emulated time lag, moves it within that scene.

namespace dosbox_test {

// The programme in full up to the objects, whose scene Esc ends after its first object has
// come close; the first text page unrolls and is held, Space ends the hold, Esc ends the
// second page's unrolling; the final picture runs in full.
inline constexpr const char* kShortenedShowKeys = "esc@TBD";
inline constexpr const char* kShortenedShowLimit = "420";

// Esc held from the logo scene to the end: every scene that reads the keyboard ends at its
// first look, the others (pictures, wipes, backdrop, final picture) run in full.
inline constexpr const char* kEscapeAfterPictures = "esc@21-";
inline constexpr const char* kEscapedShowLimit = "300";

}  // namespace dosbox_test
