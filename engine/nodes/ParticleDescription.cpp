/*
 * Turns property-list XML into a ParticleDescription, or into a reason for refusing it. load()
 * reads the asset and hands its text to parse(), which walks the dictionary as key and value
 * pairs, looks each name up in a table of setters and stores the number. validate() runs last,
 * because it judges the finished values: it refuses some, and clamps others with or without a
 * note. Errors and notes travel back as strings, and the outermost caller decides how they are
 * logged.
 */
#include "engine/nodes/ParticleDescription.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace eng {
namespace {
using D = ParticleDescription;

// Embedded texture data can make real files large, but nothing near this.
constexpr std::size_t kMaxDescriptionBytes = 16 << 20;

// Ties a key name to the code that stores its value. The setters capture nothing, so they fit a
// plain function pointer. Two names may share a field, as radialAccelVariance and
// radialAccelerationVariance do; the one later in the file then wins.
struct NumberKey {
    const char* name;
    void (*set)(D&, double);
};

// Every numeric key we understand; anything else in the file is ignored.
const NumberKey kNumberKeys[] = {
    {"maxParticles", [](D& d, double v) { d.maxParticles = v > kMaxParticlesLimit ? kMaxParticlesLimit + 1 : int(v); }},
    {"duration", [](D& d, double v) { d.durationSeconds = float(v); }},
    {"particleLifespan", [](D& d, double v) { d.lifespan = float(v); }},
    {"particleLifespanVariance", [](D& d, double v) { d.lifespanVariance = float(v); }},
    {"angle", [](D& d, double v) { d.angle = float(v); }},
    {"angleVariance", [](D& d, double v) { d.angleVariance = float(v); }},
    {"speed", [](D& d, double v) { d.speed = float(v); }},
    {"speedVariance", [](D& d, double v) { d.speedVariance = float(v); }},
    {"gravityx", [](D& d, double v) { d.gravity.x = float(v); }},
    {"gravityy", [](D& d, double v) { d.gravity.y = float(v); }},
    {"radialAcceleration", [](D& d, double v) { d.radialAcceleration = float(v); }},
    {"radialAccelVariance", [](D& d, double v) { d.radialAccelerationVariance = float(v); }},
    {"radialAccelerationVariance", [](D& d, double v) { d.radialAccelerationVariance = float(v); }},
    {"tangentialAcceleration", [](D& d, double v) { d.tangentialAcceleration = float(v); }},
    {"tangentialAccelVariance", [](D& d, double v) { d.tangentialAccelerationVariance = float(v); }},
    {"tangentialAccelerationVariance", [](D& d, double v) { d.tangentialAccelerationVariance = float(v); }},
    {"sourcePositionx", [](D& d, double v) { d.sourcePosition.x = float(v); }},
    {"sourcePositiony", [](D& d, double v) { d.sourcePosition.y = float(v); }},
    {"sourcePositionVariancex", [](D& d, double v) { d.sourcePositionVariance.x = float(v); }},
    {"sourcePositionVariancey", [](D& d, double v) { d.sourcePositionVariance.y = float(v); }},
    {"startParticleSize", [](D& d, double v) { d.startSize = float(v); }},
    {"startParticleSizeVariance", [](D& d, double v) { d.startSizeVariance = float(v); }},
    {"finishParticleSize", [](D& d, double v) { d.finishSize = float(v); }},
    {"finishParticleSizeVariance", [](D& d, double v) { d.finishSizeVariance = float(v); }},
    {"startColorRed", [](D& d, double v) { d.startColor.r = float(v); }},
    {"startColorGreen", [](D& d, double v) { d.startColor.g = float(v); }},
    {"startColorBlue", [](D& d, double v) { d.startColor.b = float(v); }},
    {"startColorAlpha", [](D& d, double v) { d.startColor.a = float(v); }},
    {"startColorVarianceRed", [](D& d, double v) { d.startColorVariance.r = float(v); }},
    {"startColorVarianceGreen", [](D& d, double v) { d.startColorVariance.g = float(v); }},
    {"startColorVarianceBlue", [](D& d, double v) { d.startColorVariance.b = float(v); }},
    {"startColorVarianceAlpha", [](D& d, double v) { d.startColorVariance.a = float(v); }},
    {"finishColorRed", [](D& d, double v) { d.finishColor.r = float(v); }},
    {"finishColorGreen", [](D& d, double v) { d.finishColor.g = float(v); }},
    {"finishColorBlue", [](D& d, double v) { d.finishColor.b = float(v); }},
    {"finishColorAlpha", [](D& d, double v) { d.finishColor.a = float(v); }},
    {"finishColorVarianceRed", [](D& d, double v) { d.finishColorVariance.r = float(v); }},
    {"finishColorVarianceGreen", [](D& d, double v) { d.finishColorVariance.g = float(v); }},
    {"finishColorVarianceBlue", [](D& d, double v) { d.finishColorVariance.b = float(v); }},
    {"finishColorVarianceAlpha", [](D& d, double v) { d.finishColorVariance.a = float(v); }},
    {"rotationStart", [](D& d, double v) { d.rotationStart = float(v); }},
    {"rotationStartVariance", [](D& d, double v) { d.rotationStartVariance = float(v); }},
    {"rotationEnd", [](D& d, double v) { d.rotationEnd = float(v); }},
    {"rotationEndVariance", [](D& d, double v) { d.rotationEndVariance = float(v); }},
    {"emitterType", [](D& d, double v) { d.emitterMode = v == 1 ? D::EmitterMode::Radius : D::EmitterMode::Gravity; }},
    {"maxRadius", [](D& d, double v) { d.maxRadius = float(v); }},
    {"maxRadiusVariance", [](D& d, double v) { d.maxRadiusVariance = float(v); }},
    {"minRadius", [](D& d, double v) { d.minRadius = float(v); }},
    {"minRadiusVariance", [](D& d, double v) { d.minRadiusVariance = float(v); }},
    {"rotatePerSecond", [](D& d, double v) { d.rotatePerSecond = float(v); }},
    {"rotatePerSecondVariance", [](D& d, double v) { d.rotatePerSecondVariance = float(v); }},
    {"blendFuncSource", [](D& d, double v) { d.blend.src = uint32_t(v); }},
    {"blendFuncDestination", [](D& d, double v) { d.blend.dst = uint32_t(v); }},
};

// The match is exact and case-sensitive. Null means the key is not in the table, and parse() then
// skips it with its value.
const NumberKey* findNumberKey(const char* name) {
    for (const auto& k : kNumberKeys)
        if (std::strcmp(k.name, name) == 0) return &k;
    return nullptr;
}

// A number must be a <real> or <integer> whose whole text is a finite value.
bool readNumber(const tinyxml2::XMLElement* value, double& out) {
    // The element name decides, not the text: a number inside a <string> is refused.
    const char* type = value->Name();
    if (std::strcmp(type, "real") != 0 && std::strcmp(type, "integer") != 0) return false;
    const char* text = value->GetText();
    if (!text) return false;
    // strtod sets errno on a range error but does not clear it on success, so a value left from an
    // earlier call would look like a failure here.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text, &end);
    // Covers text with no number at the front, values out of range such as 1e999, and the words
    // "inf" and "nan", which strtod accepts.
    if (end == text || errno == ERANGE || !std::isfinite(out)) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // Only white space may follow the number: "12 " passes, while "12px" stops at the p and is
    // refused.
    return *end == '\0';
}

// Zero and one are tested by themselves, the other factors as one unbroken range of constants. A
// factor outside that range has to be added here before a file can use it.
bool isBlendFactor(uint32_t f) {
    return f == kBlendZero || f == kBlendOne || (f >= kBlendSrcColor && f <= kBlendOneMinusDstColor);
}

// Whole-value checks after reading; the file is refused when a value cannot be meant.
bool validate(D& d, bool sawMaxParticles, std::string& error, std::string& note) {
    // A flag is needed because 0 is also the default of maxParticles. A file that says 0 is
    // accepted and gives a system that emits nothing; a file without the key is refused.
    if (!sawMaxParticles) {
        error = "no maxParticles";
        return false;
    }
    // The setter stores anything above the limit as limit + 1, which keeps the conversion to int
    // in range and still shows up here. A file asking for 1e12 arrives as 5001, gets the note and
    // ends as 5000.
    if (d.maxParticles > kMaxParticlesLimit) {
        note = "asks for more than " + std::to_string(kMaxParticlesLimit) + " particles; using " +
               std::to_string(kMaxParticlesLimit);
        d.maxParticles = kMaxParticlesLimit;
    }
    if (!isBlendFactor(d.blend.src) || !isBlendFactor(d.blend.dst)) {
        error = "unknown blend function";
        return false;
    }
    // emissionRate() divides by the lifespan, so zero or less must not get through. With the floor
    // the highest rate is 5000 / 0.001, about 5 million particles a second. The change is made
    // without a note.
    if (d.lifespan < kMinParticleLifespanSeconds) d.lifespan = kMinParticleLifespanSeconds;
    // Any negative duration means "forever", as -1 does.
    if (d.durationSeconds < 0) d.durationSeconds = -1;
    return true;
}
}  // namespace

// For callers without a note string; the clamping message goes straight to the log.
std::optional<ParticleDescription> ParticleDescription::parse(const std::string& xml, std::string& error) {
    std::string note;
    auto d = parse(xml, error, note);
    if (!note.empty()) logLine(kEngineLogTag, "particle description " + note);
    return d;
}

std::optional<ParticleDescription> ParticleDescription::parse(const std::string& xml, std::string& error,
                                                              std::string& note) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        error = std::string("not well-formed XML (") + doc.ErrorStr() + ")";
        return std::nullopt;
    }
    const tinyxml2::XMLElement* dict = nullptr;
    if (const auto* root = doc.RootElement()) {
        // Accepts a <plist> holding a <dict>, or a bare <dict> as the root.
        if (std::strcmp(root->Name(), "plist") == 0) dict = root->FirstChildElement("dict");
        else if (std::strcmp(root->Name(), "dict") == 0) dict = root;
    }
    if (!dict) {
        error = "no property-list dictionary";
        return std::nullopt;
    }

    // Starts from the struct's defaults, so a key absent from the file keeps its default;
    // maxParticles alone is required.
    D d;
    bool sawMaxParticles = false;
    // Each round uses up two siblings: key is moved on to its value further down, and the loop
    // step then goes to the next key.
    for (const auto* key = dict->FirstChildElement(); key; key = key->NextSiblingElement()) {
        if (std::strcmp(key->Name(), "key") != 0) {
            error = std::string("<") + key->Name() + "> where a <key> belongs";
            return std::nullopt;
        }
        const char* name = key->GetText() ? key->GetText() : "";
        const auto* value = key->NextSiblingElement();
        // Two <key> elements in a row mean the first has no value. Reading on would pair every
        // later name with the wrong element.
        if (!value || std::strcmp(value->Name(), "key") == 0) {
            error = std::string("key ") + name + " has no value";
            return std::nullopt;
        }
        // Done before the branches below, so that each continue leaves the loop standing on the
        // value and not on the key.
        key = value;
        if (std::strcmp(name, "textureFileName") == 0) {
            if (std::strcmp(value->Name(), "string") != 0) {
                error = "textureFileName is not a string";
                return std::nullopt;
            }
            d.textureFileName = value->GetText() ? value->GetText() : "";
            continue;
        }
        const NumberKey* nk = findNumberKey(name);
        // The value of an unknown key is not looked at, so it may be of any type, even a nested
        // dictionary.
        if (!nk) continue;
        double v = 0;
        if (!readNumber(value, v)) {
            error = std::string("key ") + name + " is not a number";
            return std::nullopt;
        }
        // Has to come before the setter, which turns everything but 1 into Gravity and would hide
        // a value such as 2.
        if (std::strcmp(name, "emitterType") == 0 && v != 0 && v != 1) {
            error = "unknown emitterType";
            return std::nullopt;
        }
        // Makes the setter's conversion to uint32_t exact: -1, 770.5 and 70000 all stop here.
        // Whether the number is a known factor is left to validate(), once both have been read.
        if ((std::strcmp(name, "blendFuncSource") == 0 || std::strcmp(name, "blendFuncDestination") == 0) &&
            (v < 0 || v > 0xffff || v != std::floor(v))) {
            error = std::string("key ") + name + " is not a blend function";
            return std::nullopt;
        }
        if (std::strcmp(name, "maxParticles") == 0) {
            sawMaxParticles = true;
            // Refused rather than clamped, and before the setter converts it: its upper bound
            // check does not catch large negative values.
            if (v < 0) {
                error = "negative maxParticles";
                return std::nullopt;
            }
        }
        nk->set(d, v);
    }
    if (!validate(d, sawMaxParticles, error, note)) return std::nullopt;
    return d;
}

std::optional<ParticleDescription> ParticleDescription::load(const std::string& file) {
    // Said once per file: a scene makes the same system again and again.
    auto refuse = [&](const std::string& why) {
        logOnce("particles " + file, kEngineLogTag, "cannot load particles \"" + file + "\": " + why);
        return std::nullopt;
    };
    AssetMiss miss{};
    auto bytes = Assets::read(file, &miss);
    if (!bytes) return refuse(describe(miss));
    // Tested before the bytes are copied into a string and parsed, so an oversized file costs no
    // more than the read.
    if (bytes->size() > kMaxDescriptionBytes) return refuse("file too large");
    std::string xml(bytes->begin(), bytes->end());
    std::string error, note;
    auto d = parse(xml, error, note);
    if (!d) return refuse(error);
    // Shares its log key with refuse(), so one file gives at most one line under that key.
    if (!note.empty()) logOnce("particles " + file, kEngineLogTag, "particles \"" + file + "\" " + note);
    return d;
}

}  // namespace eng
