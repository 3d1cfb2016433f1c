#pragma once
// Measures how long a sound file plays, for players that model finish times without mixing.
#include <optional>
#include <string>

namespace eng {

// The file is an asset name, or a path already resolved by Assets::fullPath; its bytes come from
// the installed asset source. Decodes them with SDL_mixer (any format it reads): through the open
// mixer, or, when no audio is in use, through a short-lived session on the silent dummy driver.
// Falls back to SDL's own WAV reader. Empty when the file or its length cannot be found.
std::optional<double> measureSoundSeconds(const std::string& file);

}  // namespace eng
