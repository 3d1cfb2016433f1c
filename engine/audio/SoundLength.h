#pragma once
// Measures how long a sound file plays, for players that model finish times without mixing.
#include <optional>
#include <string>

namespace eng {

// Decodes the file once with SDL_mixer when the mixer is open (any format it reads), otherwise
// reads WAV files with SDL's own loader. Empty when the length cannot be found.
std::optional<double> measureSoundSeconds(const std::string& fullPath);

}  // namespace eng
