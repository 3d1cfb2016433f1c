#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <unordered_set>
#include <vector>

namespace eng {
namespace {
LogSink& sinkRef() {
    static LogSink sink;
    return sink;
}

std::unordered_set<std::string>& loggedKeys() {
    static std::unordered_set<std::string> keys;
    return keys;
}
}  // namespace

LogSink setLogSink(LogSink sink) {
    LogSink old = std::move(sinkRef());
    sinkRef() = std::move(sink);
    return old;
}

void logLine(const std::string& tag, const std::string& line) {
    if (auto& s = sinkRef()) {
        s(tag, line);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", tag.c_str(), line.c_str());
}

void logOnce(const std::string& key, const std::string& tag, const std::string& line) {
    if (loggedKeys().insert(key).second) logLine(tag, line);
}

void forgetLoggedOnce() { loggedKeys().clear(); }

void logf(const char* tag, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    va_list ap2;
    va_copy(ap2, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::vector<char> buf(n > 0 ? n + 1 : 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, ap2);
    va_end(ap2);
    logLine(tag, buf.data());
}

}  // namespace eng
