#include "engine/core/Log.h"

#include <algorithm>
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

// A name read from a file (a texture named in a particle description) may hold a line break;
// the log and the trace are one event a line, so control bytes are written as \xNN.
static std::string oneLine(const std::string& line) {
    if (std::none_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return line;
    std::string out;
    for (char c : line) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

void logLine(const std::string& tag, const std::string& line) {
    const std::string clean = oneLine(line);
    if (auto& s = sinkRef()) {
        s(tag, clean);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", tag.c_str(), clean.c_str());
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
