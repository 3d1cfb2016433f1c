#pragma once
// Measures how long a sound file plays, for players that model finish times without mixing.
#include <optional>
#include <string>

namespace eng {

// Decodes the file with SDL_mixer (any format it reads): through the open mixer, or, when no
// audio is in use, through a short-lived session on the silent dummy driver. Falls back to
// SDL's own WAV reader. Empty when the length cannot be found.
std::optional<double> measureSoundSeconds(const std::string& fullPath);

}  // namespace eng
