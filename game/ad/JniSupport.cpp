/*
 * Carries calls from native threads into static Java methods. The VM is registered once; open then
 * takes the thread's environment from it, finds the class and the method, and fills a Call whose
 * destructor releases the local references. Failures are turned into text by takeException and
 * logged through reportOnce, keyed by method and signature, so a request repeated every second
 * does not flood the log.
 */
#include "game/ad/JniSupport.h"

#include <atomic>

#include "engine/core/Log.h"
#include "game/ad/AdText.h"

namespace jnisupport {
namespace {
// Atomic because the thread that registers the VM need not be the one that makes the calls.
std::atomic<JavaVM*> gJavaVM{nullptr};

// A thread attached here is detached when it ends: a thread must not exit attached,
// and the VM keeps a Java thread object alive for it until then.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread tAttached;

constexpr char kAttachedThreadName[] = "care-native";

}  // namespace

void setJavaVM(JavaVM* vm) { gJavaVM.store(vm); }
JavaVM* javaVM() { return gJavaVM.load(); }

// The calling thread's env, never kept across calls: a JNIEnv belongs to one thread.
JNIEnv* envForThisThread(JavaVM* vm) {
    void* env = nullptr;
    jint rc = vm->GetEnv(&env, JNI_VERSION_1_6);
    // A thread that was already attached is not recorded in tAttached, so this code does not
    // detach a thread it did not attach.
    if (rc == JNI_OK) return static_cast<JNIEnv*>(env);
    if (rc != JNI_EDETACHED) return nullptr;

    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>(kAttachedThreadName), nullptr};
    JNIEnv* attached = nullptr;
#ifdef __ANDROID__
    rc = vm->AttachCurrentThread(&attached, &args);  // the NDK's jni.h takes JNIEnv**
#else
    rc = vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), &args);
#endif
    if (rc != JNI_OK) return nullptr;
    // Recorded only after a successful attach; this arms the detach at thread end.
    tAttached.vm = vm;
    return attached;
}

// The Java text of a string, or nothing when the VM cannot give it (the exception is left pending).
std::optional<std::string> readString(JNIEnv* env, jstring s) {
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) return std::nullopt;
    std::string text(chars);
    env->ReleaseStringUTFChars(s, chars);
    return text;
}

// Clears the pending exception; when asked, describes it by its toString().
std::string takeException(JNIEnv* env, bool describe) {
    jthrowable thrown = env->ExceptionOccurred();
    // Must come before the lookups below: JNI forbids calls such as FindClass while an exception
    // is pending.
    env->ExceptionClear();
    if (!thrown) return {};
    std::string text = "(no description)";
    if (describe) {
        jclass object = env->FindClass("java/lang/Object");
        jmethodID toString = object ? env->GetMethodID(object, "toString", "()Ljava/lang/String;") : nullptr;
        auto str = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
        // toString or the lookups may throw in their turn; that exception is dropped and the
        // placeholder text stays.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (str) {
            if (auto read = readString(env, str)) text = *read;
            if (env->ExceptionCheck()) env->ExceptionClear();
        }
        if (str) env->DeleteLocalRef(str);
        if (object) env->DeleteLocalRef(object);
    }
    env->DeleteLocalRef(thrown);
    return text;
}

namespace {
// UTF-16 code units of valid UTF-8 (no overlong forms, no surrogates), or nothing.
std::optional<std::u16string> utf16Of(const std::string& utf8) {
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
        // A stray continuation byte gives -1. A sequence cut off by the end fails too: E2 82 needs
        // two more bytes after the first, and 0 + 2 reaches the size of 2.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) return std::nullopt;
        char32_t cp = extra == 0 ? b0 : extra == 1 ? (b0 & 0x1F) : extra == 2 ? (b0 & 0x0F) : (b0 & 0x07);
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (b & 0x3F);
        }
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        // kLeast holds the smallest code point that needs each length. C0 80 decodes to 0, below
        // the 0x80 of a two-byte form, and is refused as overlong.
        if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        // Beyond 16 bits a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600, which gives
        // D83D and DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}
}  // namespace

// Goes through UTF-16 because NewStringUTF expects Java's modified UTF-8, which differs from the
// standard form beyond U+FFFF. Text that is not valid UTF-8 gives null with no exception raised.
jstring newString(JNIEnv* env, const std::string& utf8) {
    std::optional<std::u16string> units = utf16Of(utf8);
    if (!units) return nullptr;
    return env->NewString(reinterpret_cast<const jchar*>(units->data()), static_cast<jsize>(units->size()));
}

StaticMethods::Call::~Call() {
    if (!env) return;
    for (jobject o : locals_) env->DeleteLocalRef(o);
    if (cls) env->DeleteLocalRef(cls);
}

// The Call owns the string it returns and releases it in its destructor, so callers must not
// delete it or keep it longer.
jstring StaticMethods::Call::text(const std::string& utf8) {
    jstring s = newString(env, utf8);
    if (s) locals_.push_back(s);
    return s;
}

bool StaticMethods::isReported(const std::string& key) {
    std::lock_guard lock(reportedMutex_);
    return reported_.count(key) != 0;
}

void StaticMethods::reportOnce(const std::string& key, const std::string& what) {
    {
        std::lock_guard lock(reportedMutex_);
        // The insert both tests and marks the key under one lock, so only one thread gets to log
        // it; the lock is gone before the log is written.
        if (!reported_.insert(key).second) return;
    }
    eng::logLine(logTag_, key + ": " + what + "; the call does nothing");
}

// On failure call may be partly filled, with a class but no method id; its destructor copes with
// that, so no early return needs to clean up.
bool StaticMethods::open(Call& call) {
    const std::string key = std::string(call.method) + ' ' + call.signature;
    JavaVM* vm = javaVM();
    if (!vm) {
        reportOnce(key, "no Java VM registered");
        return false;
    }
    call.env = envForThisThread(vm);
    if (!call.env) {
        reportOnce(key, "this thread cannot be attached to the Java VM");
        return false;
    }
    JNIEnv* env = call.env;
    const bool describe = !isReported(key);  // describing an exception costs calls into Java
    call.cls = env->FindClass(javaClass_);
    if (!call.cls) {
        std::string why = env->ExceptionCheck() ? takeException(env, describe) : std::string("no exception");
        reportOnce(key, std::string("class ") + javaClass_ + " not found: " + quotedForLog(why));
        return false;
    }
    call.id = env->GetStaticMethodID(call.cls, call.method, call.signature);
    if (!call.id) {
        std::string why = env->ExceptionCheck() ? takeException(env, describe) : std::string("no exception");
        reportOnce(key, "no such static method: " + quotedForLog(why));
        return false;
    }
    return true;
}

// Clears what the Java method threw, so that the thread can go on making JNI calls.
bool StaticMethods::threw(Call& call) {
    if (!call.env->ExceptionCheck()) return false;
    std::string why = takeException(call.env, true);
    reportOnce(std::string(call.method) + ' ' + call.signature, "threw " + quotedForLog(why));
    return true;
}

}  // namespace jnisupport
