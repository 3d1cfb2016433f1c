#pragma once
// Measures how long a sound file plays, for players that model finish times without mixing.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The file is an asset name, or a path already resolved by Assets::fullPath; its bytes come from
// the installed asset source. Decodes them with SDL_mixer (any format it reads): through the open
// mixer, or, when no audio is in use, through a short-lived session on the silent dummy driver.
// Falls back to SDL's own WAV reader. Empty when the file or its length cannot be found.
std::optional<double> measureSoundSeconds(const std::string& file);

// Measuring decodes the whole file, which for a long piece takes tens of milliseconds: the build
// measures every sound of the asset set once and ships the lengths in this table, so that a first
// play does not stall the frame it falls in. One "name<TAB>seconds" line per sound; the seconds are
// written so that reading them back gives the very same double.
inline constexpr const char* kSoundLengthsFile = "sound_lengths.tsv";
std::string formatSoundLengths(const std::map<std::string, double>& lengths);
// Lines that are not a sound name and a finite, non-negative length are skipped, each with a
// message in `problems`.
std::map<std::string, double> parseSoundLengths(const std::vector<uint8_t>& bytes, std::vector<std::string>& problems);
// The installed asset set's table; empty when it has none.
std::map<std::string, double> readSoundLengths(std::vector<std::string>& problems);

}  // namespace eng
