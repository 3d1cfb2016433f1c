/*
 * Turns script text into a list of timed events, and an event back into one line of text. load
 * reads the file under a size cap and hands the text to parse, which checks it line by line, stops
 * at the first bad one and sorts the result by time. formatScriptEvent goes the other way, writing
 * the fields in the order parse reads them. A failure is reported as false plus a message in
 * error.
 */
#include "desktop/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
bool isFiniteNumber(double v) { return std::isfinite(v); }

// A coordinate this far off the 768 x 1024 design space is a typo; beyond it a float turns into
// inf, which --record would write and no replay could read.
bool isCoordinate(double v) { return isFiniteNumber(v) && std::fabs(v) <= Script::kMaxCoordinate; }

// The whole token, as a decimal int from 0 to 9.
bool parseFinger(const std::string& token, int& finger) {
    // from_chars takes neither leading spaces nor a plus sign, and the end check refuses a tail:
    // "3x" stops after the 3 and fails.
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), finger);
    return ec == std::errc() && end == token.data() + token.size() && finger >= 0 && finger <= 9;
}
}  // namespace

// Clears out first; after a failure it holds the events of the lines before the bad one, still
// unsorted.
bool Script::parse(const std::string& text, Script& out, std::string& error) {
    out.events.clear();
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // With CRLF endings an empty line arrives as a lone \r, which the search below would not
        // treat as blank.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream ls(line);
        Script_Event e;
        std::string verb;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(n) + ": " + why + ": \"" + line + "\"";
            return false;
        };
        if (!(ls >> e.time) || !isFiniteNumber(e.time) || e.time < 0) return fail("expected a time in seconds >= 0");
        if (e.time > kMaxSeconds) return fail("time beyond " + std::to_string(int(kMaxSeconds)) + " s (a day)");
        if (!(ls >> verb)) return fail("expected an event");
        if (verb == "down" || verb == "move" || verb == "up") {
            e.kind = verb == "down" ? Script_Event::Kind::Down
                     : verb == "move" ? Script_Event::Kind::Move
                                      : Script_Event::Kind::Up;
            double x, y;
            if (!(ls >> x >> y) || !isFiniteNumber(x) || !isFiniteNumber(y)) return fail("expected <x> <y>");
            if (!isCoordinate(x) || !isCoordinate(y)) return fail("<x> <y> beyond +-1000000 design points");
            e.point = {static_cast<float>(x), static_cast<float>(y)};
            std::string finger;
            // The finger is optional: with no token left this read fails, finger keeps its default
            // 0, and the read of extra below fails too, so the line passes.
            if (ls >> finger && !parseFinger(finger, e.finger)) return fail("finger must be 0 to 9");
        } else if (verb == "back") {
            e.kind = Script_Event::Kind::Back;
        } else if (verb == "quit") {
            e.kind = Script_Event::Kind::Quit;
        } else if (verb == "screenshot" || verb == "dump") {
            e.kind = verb == "screenshot" ? Script_Event::Kind::Screenshot : Script_Event::Kind::Dump;
            // Reading stops at white space, so a name cannot hold a space: for "my shot.png" the
            // file is "my", and "shot.png" is refused as extra.
            if (!(ls >> e.file)) return fail("expected a file name");
            // A control byte (a NUL above all) would cut the name short when it is written out.
            if (std::any_of(e.file.begin(), e.file.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
                return fail("file name with a control character");
        } else {
            return fail("unknown event \"" + verb + "\"");
        }
        std::string extra;
        if (ls >> extra) return fail("unexpected \"" + extra + "\"");
        out.events.push_back(e);
    }
    // Equal times keep their order in the text, so a down followed by an up at 1.5 stays that way
    // round. The finite check on time matters here: a NaN would break the ordering the sort relies
    // on.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const Script_Event& a, const Script_Event& b) { return a.time < b.time; });
    return true;
}

bool Script::load(const std::string& path, Script& out, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot read " + path + ": it is a folder";
        return false;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read " + path;
        return false;
    }
    // Read in pieces up to the limit, so that an endless stream (/dev/zero) is refused too.
    std::string text;
    char buf[1 << 16];
    // A short last piece fails the read, so gcount is what keeps it: 70000 bytes come as 65536,
    // then 4464, then 0, which ends the loop.
    while (f.read(buf, sizeof buf) || f.gcount() > 0) {
        text.append(buf, size_t(f.gcount()));
        if (text.size() > kMaxBytes) {
            error = path + " is larger than " + std::to_string(kMaxBytes >> 20) + " MB";
            return false;
        }
    }
    // End of file and a read error both end the loop; bad tells them apart.
    if (f.bad()) {
        error = "cannot read " + path;
        return false;
    }
    return parse(text, out, error);
}

// The 1e-6 catches products that land just under a whole millisecond: 1000.9999999999 would floor
// to 1000, but with it gives 1001, printed as 1.001.
std::string formatScriptEvent(const Script_Event& e) {
    // Rounded down to the millisecond: a frame's time rounded up would replay a frame late.
    const double t = std::floor(e.time * 1000 + 1e-6) / 1000;
    char buf[512];
    switch (e.kind) {
        case Script_Event::Kind::Down:
        case Script_Event::Kind::Move:
        case Script_Event::Kind::Up: {
            const char* verb = e.kind == Script_Event::Kind::Down ? "down" : e.kind == Script_Event::Kind::Move ? "move" : "up";
            std::snprintf(buf, sizeof buf, "%.3f %s %.1f %.1f %d", t, verb, e.point.x, e.point.y, e.finger);
            break;
        }
        case Script_Event::Kind::Back: std::snprintf(buf, sizeof buf, "%.3f back", t); break;
        case Script_Event::Kind::Quit: std::snprintf(buf, sizeof buf, "%.3f quit", t); break;
        case Script_Event::Kind::Screenshot: std::snprintf(buf, sizeof buf, "%.3f screenshot %s", t, e.file.c_str()); break;
        case Script_Event::Kind::Dump: std::snprintf(buf, sizeof buf, "%.3f dump %s", t, e.file.c_str()); break;
    }
    return buf;
}
