#pragma once
// Keys and time limits of the DOSBox runs, in seconds after the console answers, at the
// configuration's fixed CPU speed. DOSBox keeps to real time, so the keys land at the same
// points of the show from run to run; each comes well inside the scene it is meant for, so
// that a slower host, which makes emulated time lag, moves it within that scene.

namespace dosbox_test {

// Measured at 7500 cycles: pictures from 0.5 s, logo (two retraces a frame) from 18.7 s,
// backdrop from 37.2 s, built in 5.8 s, Julia frames (about 16 retraces each) from 43 s,
// objects (about 7 retraces a frame) from about 51 s. Esc at 53 s ends the fractal scene after
// some 35 Julia frames, Esc at 70 s the objects while the first one comes close; the first
// text page unrolls and is held, Space at 84 s ends the hold, Esc at 88 s the second page's
// unrolling; the final picture runs in full. Esc again and again from 100 s ends whatever
// scene a slow host has left still running, and changes nothing in the final picture.
inline constexpr const char* kShortenedShowKeys = "esc@53,esc@70,space@84,esc@88,esc@100-";
inline constexpr const char* kShortenedShowLimit = "300";

// Esc held from the logo scene to the end: every scene that reads the keyboard ends at its
// first look, the others (pictures, wipes, backdrop, final picture) run in full.
inline constexpr const char* kEscapeAfterPictures = "esc@5-";
inline constexpr const char* kEscapedShowLimit = "300";

// For the music: the logo scene and the backdrop in full, the rest cut short by Esc again and
// again from 45 s: some 40 s of music from the logo's start to the end of the final picture.
inline constexpr const char* kEscapeAfterLogo = "esc@45-";

}  // namespace dosbox_test
