/*
 * Turns each sound request into a static Java call through java_, which finds the method, clears
 * exceptions and gives an empty result on failure. Requests without a file name go through
 * callVoid and drop that result; the two load calls share loaded(), which turns a millisecond
 * count into a length or a reason. File names become Java strings tied to the call, and a name
 * that cannot be converted does not reach Java.
 */
#include "game/audio/JniSoundDevice.h"

#include <limits>

using Call = jnisupport::StaticMethods::Call;

namespace {
// Negative like a refused load, so loaded() must test for it before its test for values below 0.
constexpr jint kNoFile = std::numeric_limits<jint>::min();  // the name cannot be handed to Java

// jint is signed, so the top bit is dropped to keep the number non-negative: 0x80000003 goes out
// as 3. Play, stop and forget must all use it, or they would name different voices.
jint voiceArg(unsigned voice) { return static_cast<jint>(voice & 0x7FFFFFFFu); }
}  // namespace

JniSoundDevice::JniSoundDevice() : java_(kJavaClass, kLogTag) {}

template <typename... Args>
void JniSoundDevice::callVoid(const char* method, const char* signature, Args... args) {
    java_.run(method, signature, [&](Call& c) {
        c.env->CallStaticVoidMethod(c.cls, c.id, args...);
        // run() wraps the body's result in an optional, which cannot hold void, so the body
        // returns a dummy.
        return true;
    });
}

JniSoundDevice::Loaded JniSoundDevice::loaded(std::optional<jint> millis, std::string& why) {
    if (!millis) {
        why = "the platform's sound class failed";
        return {};
    }
    if (*millis == kNoFile) {
        why = "not a file name";
        return {};
    }
    if (*millis < 0) {
        auto text = java_.run("lastError", "()Ljava/lang/String;", [](Call& c) {
            auto s = static_cast<jstring>(c.env->CallStaticObjectMethod(c.cls, c.id));
            std::optional<std::string> read;
            // With an exception pending the string must not be read; run() logs and clears it
            // after the body.
            if (s && !c.env->ExceptionCheck()) read = jnisupport::readString(c.env, s);
            if (s) c.env->DeleteLocalRef(s);
            return read;
        });
        // The outer optional is empty when the call failed, the inner one when there was no
        // readable text; both end in the fixed wording.
        why = text.value_or(std::nullopt).value_or("cannot be loaded");
        return {};
    }
    Loaded l{true, std::nullopt};
    // 1500 gives 1.5 s; 0 leaves the length unset while the load still counts as good.
    if (*millis > 0) l.seconds = *millis / 1000.0;
    return l;
}

JniSoundDevice::Loaded JniSoundDevice::loadEffect(const std::string& file, std::string& why) {
    return loaded(java_.run("effectLoad", "(Ljava/lang/String;)I",
                            [&](Call& c) {
                                jstring name = c.text(file);
                                return name ? c.env->CallStaticIntMethod(c.cls, c.id, name) : kNoFile;
                            }),
                  why);
}

void JniSoundDevice::unloadEffect(const std::string& file) {
    java_.run("effectUnload", "(Ljava/lang/String;)V", [&](Call& c) {
        if (jstring name = c.text(file)) c.env->CallStaticVoidMethod(c.cls, c.id, name);
        return true;
    });
}

bool JniSoundDevice::playEffect(unsigned voice, const std::string& file, bool loop, float rate, float left,
                                float right) {
    auto played = java_.run("effectPlay", "(ILjava/lang/String;ZFFF)Z", [&](Call& c) {
        jstring name = c.text(file);
        // Arguments after the method id pass as C varargs and are not converted to match the
        // signature, so the casts give them their JNI types.
        return name && c.env->CallStaticBooleanMethod(c.cls, c.id, voiceArg(voice), name, jboolean(loop), jfloat(rate),
                                                      jfloat(left), jfloat(right)) == JNI_TRUE;
    });
    return played.value_or(false);
}

void JniSoundDevice::stopEffect(unsigned voice) { callVoid("effectStop", "(I)V", voiceArg(voice)); }
void JniSoundDevice::forgetEffect(unsigned voice) { callVoid("effectForget", "(I)V", voiceArg(voice)); }
void JniSoundDevice::pauseEffects() { callVoid("effectPauseAll", "()V"); }
void JniSoundDevice::resumeEffects() { callVoid("effectResumeAll", "()V"); }
void JniSoundDevice::stopEffects() { callVoid("effectStopAll", "()V"); }

JniSoundDevice::Loaded JniSoundDevice::openMusic(const std::string& file, bool loop, std::string& why) {
    return loaded(java_.run("musicOpen", "(Ljava/lang/String;Z)I",
                            [&](Call& c) {
                                jstring name = c.text(file);
                                return name ? c.env->CallStaticIntMethod(c.cls, c.id, name, jboolean(loop)) : kNoFile;
                            }),
                  why);
}

void JniSoundDevice::startMusic() { callVoid("musicStart", "()V"); }
void JniSoundDevice::pauseMusic() { callVoid("musicPause", "()V"); }
void JniSoundDevice::stopMusic() { callVoid("musicStop", "()V"); }
void JniSoundDevice::setMusicVolume(float volume) { callVoid("musicVolume", "(F)V", jfloat(volume)); }
void JniSoundDevice::close() { callVoid("shutdown", "()V"); }
