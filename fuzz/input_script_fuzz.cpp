// The input script: what parses must, written out as --record writes it, parse again the same.
#include "FuzzSupport.h"
#include "desktop/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Script s;
    std::string error;
    bool ok = Script::parse(std::string(reinterpret_cast<const char*>(data), size), s, error);
    // rfind from position 0 tests the prefix only, without searching the rest of the message.
    fuzz::require(ok || error.rfind("line ", 0) == 0, "a refusal names its line");
    if (!ok) return 0;
    std::string recorded;
    for (const auto& e : s.events) {
        fuzz::require(e.time >= 0 && e.time <= Script::kMaxSeconds, "time in range");
        fuzz::require(e.finger >= 0 && e.finger <= 9, "finger in range");
        // One event to a line, in parsed order, so that the second parse can be compared index by
        // index.
        recorded += formatScriptEvent(e) + "\n";
    }
    Script again;
    fuzz::require(Script::parse(recorded, again, error), "a recorded script replays");
    // Checked before the loop, which indexes both lists by the first one's size.
    fuzz::require(again.events.size() == s.events.size(), "same number of events");
    for (size_t i = 0; i < s.events.size(); ++i) {
        // Kind and finger must match exactly; times are only range-checked above.
        fuzz::require(again.events[i].kind == s.events[i].kind, "same kinds");
        fuzz::require(again.events[i].finger == s.events[i].finger, "same fingers");
    }
    return 0;
}
