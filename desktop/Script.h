#pragma once
// Timed input for replaying a session: one event a line,
//   <seconds> down|move|up <x> <y> [finger]   (design points, origin bottom left)
//   <seconds> back | quit
//   <seconds> screenshot <file.png> | dump <file.txt>
// Blank lines and lines starting with '#' are ignored. Times are game seconds from launch.
#include <string>
#include <vector>

#include "engine/core/Types.h"

struct Script_Event {
    enum class Kind { Down, Move, Up, Back, Screenshot, Dump, Quit };
    double time = 0;
    Kind kind = Kind::Quit;
    eng::Vec2 point;
    int finger = 0;
    std::string file;
};

struct Script {
    // Limits on what a script may ask: no replay runs longer than a day of game time, touches
    // stay within a float's reach of the screen, and a script file is text of modest size.
    static constexpr double kMaxSeconds = 86400;
    static constexpr double kMaxCoordinate = 1e6;
    static constexpr size_t kMaxBytes = size_t(64) << 20;

    std::vector<Script_Event> events;  // in time order (stable for equal times)
    // Parses the text; on a bad line returns false and sets `error` to "line N: ...".
    static bool parse(const std::string& text, Script& out, std::string& error);
    static bool load(const std::string& path, Script& out, std::string& error);
};

// The event as a script line (used by --record).
std::string formatScriptEvent(const Script_Event& e);
