#pragma once
// Tagged platform log. On the desktop it goes to standard error; tests and the trace install a sink.
#include <functional>
#include <string>

namespace eng {

using LogSink = std::function<void(const std::string& tag, const std::string& line)>;

// Replaces the sink (nullptr restores standard error). Returns the previous sink.
LogSink setLogSink(LogSink sink);
void logLine(const std::string& tag, const std::string& line);
// printf-style convenience: logf("main", "Framesize.width=%f", w).
void logf(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Logs the line only the first time `key` is met (a file that fails at every creation is said
// once). forgetLoggedOnce() starts over (a new run in the same process).
void logOnce(const std::string& key, const std::string& tag, const std::string& line);
void forgetLoggedOnce();

// The engine's own diagnostics (missing files and the like) use this tag.
inline constexpr const char* kEngineLogTag = "engine";

}  // namespace eng
