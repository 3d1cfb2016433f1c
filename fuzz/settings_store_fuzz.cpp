// The settings store: whatever parses must write back to a store that parses to the same values.
#include <map>

#include "FuzzSupport.h"
#include "engine/platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, bool> values;
    bool ok = eng::Settings::parse(text, values);
    fuzz::require(ok || values.empty(), "a refused store leaves no values");
    if (ok) {
        std::map<std::string, bool> again;
        fuzz::require(eng::Settings::parse(eng::Settings::serialize(values), again) && again == values,
                      "stores round-trip");
    }
    std::string key;
    if (eng::Settings::unescapeKey(text, key)) {
        std::string back;
        fuzz::require(eng::Settings::unescapeKey(eng::Settings::escapeKey(key), back) && back == key, "keys round-trip");
    }
    return 0;
}
