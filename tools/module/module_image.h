#pragma once
// Lays out the song and its instruments as a 31-sample "M.K." module: title, sample
// headers, song length, restart position, order table, patterns, sample data.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/module/instruments.h"
#include "tools/module/score.h"

namespace module_tool {

// Fails (false with a message) when the song or the instruments do not fit the layout.
bool build_module(const Song& song, const std::vector<Instrument>& instruments,
                  std::vector<uint8_t>& image, std::string& error);

}  // namespace module_tool
