#pragma once
// Text that comes back from the Java side is outside input: it is quoted, escaped and cut short
// before it goes into a log line, so a garbled answer cannot break the log or the trace.
#include <cstddef>
#include <string>
#include <string_view>

constexpr std::size_t kAdLogTextLimit = 64;

std::string quotedForLog(std::string_view text, std::size_t limit = kAdLogTextLimit);

inline constexpr const char* kAdLogTag = "Kalvendrix";
