/*
 * Defines the player's shared state and its eight channel records.
 */
#include "music/player_records.h"

namespace show {

PlayerState player_state;
std::array<ChannelState, MAX_CHANNELS> channel_states;

}  // namespace show
