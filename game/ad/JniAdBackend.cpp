#include "game/ad/JniAdBackend.h"

#include <atomic>

#include "engine/core/Log.h"
#include "game/ad/AdText.h"

namespace {

std::atomic<JavaVM*> gJavaVM{nullptr};

// A thread that this backend attached is detached when it ends: a thread must not exit attached,
// and the VM keeps a Java thread object alive for it until then.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread tAttached;

constexpr char kAttachedThreadName[] = "care-native";

// The calling thread's env, never kept across calls: a JNIEnv belongs to one thread.
JNIEnv* envForThisThread(JavaVM* vm) {
    void* env = nullptr;
    jint rc = vm->GetEnv(&env, JNI_VERSION_1_6);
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
    env->ExceptionClear();
    if (!thrown) return {};
    std::string text = "(no description)";
    if (describe) {
        jclass object = env->FindClass("java/lang/Object");
        jmethodID toString = object ? env->GetMethodID(object, "toString", "()Ljava/lang/String;") : nullptr;
        auto str = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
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

}  // namespace

struct JniAdBackend::Call {
    const char* method;
    const char* signature;
    JNIEnv* env = nullptr;
    jclass cls = nullptr;
    jmethodID id = nullptr;

    Call(const char* m, const char* s) : method(m), signature(s) {}
    std::string key() const { return std::string(method) + ' ' + signature; }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    ~Call() {
        if (cls) env->DeleteLocalRef(cls);
    }
};

void JniAdBackend::setJavaVM(JavaVM* vm) { gJavaVM.store(vm); }
JavaVM* JniAdBackend::javaVM() { return gJavaVM.load(); }

bool JniAdBackend::isReported(const Call& call) {
    std::lock_guard lock(reportedMutex_);
    return reported_.count(call.key()) != 0;
}

void JniAdBackend::reportOnce(const Call& call, const std::string& what) {
    {
        std::lock_guard lock(reportedMutex_);
        if (!reported_.insert(call.key()).second) return;
    }
    eng::logLine(kAdLogTag, call.key() + ": " + what + "; the call does nothing");
}

bool JniAdBackend::open(Call& call) {
    JavaVM* vm = gJavaVM.load();
    if (!vm) {
        reportOnce(call, "no Java VM registered");
        return false;
    }
    call.env = envForThisThread(vm);
    if (!call.env) {
        reportOnce(call, "this thread cannot be attached to the Java VM");
        return false;
    }
    JNIEnv* env = call.env;
    const bool describe = !isReported(call);  // describing an exception costs calls into Java
    call.cls = env->FindClass(kJavaClass);
    if (!call.cls) {
        std::string why = env->ExceptionCheck() ? takeException(env, describe) : std::string("no exception");
        reportOnce(call, std::string("class ") + kJavaClass + " not found: " + quotedForLog(why));
        return false;
    }
    call.id = env->GetStaticMethodID(call.cls, call.method, call.signature);
    if (!call.id) {
        std::string why = env->ExceptionCheck() ? takeException(env, describe) : std::string("no exception");
        reportOnce(call, "no such static method: " + quotedForLog(why));
        return false;
    }
    return true;
}

bool JniAdBackend::threw(Call& call) {
    if (!call.env->ExceptionCheck()) return false;
    std::string why = takeException(call.env, true);
    reportOnce(call, "threw " + quotedForLog(why));
    return true;
}

template <typename... Args>
void JniAdBackend::callVoid(const char* method, const char* signature, Args... args) {
    Call call(method, signature);
    if (!open(call)) return;
    call.env->CallStaticVoidMethod(call.cls, call.id, args...);
    threw(call);
}

std::optional<std::string> JniAdBackend::callString(const char* method) {
    Call call(method, "()Ljava/lang/String;");
    if (!open(call)) return std::nullopt;
    auto result = static_cast<jstring>(call.env->CallStaticObjectMethod(call.cls, call.id));
    if (threw(call)) {
        if (result) call.env->DeleteLocalRef(result);
        return std::nullopt;
    }
    if (!result) return std::nullopt;
    std::optional<std::string> text = readString(call.env, result);
    threw(call);  // GetStringUTFChars fails only when the VM is out of memory
    call.env->DeleteLocalRef(result);
    return text;
}

void JniAdBackend::showBannerAdsTop() { callVoid("bannerAdTop", "()V"); }
void JniAdBackend::showBannerAdsBottom() { callVoid("bannerAdBottom", "()V"); }
void JniAdBackend::hideBannerAds() { callVoid("hideBanner", "()V"); }
std::optional<std::string> JniAdBackend::getBannerHeight() { return callString("bannerHeight"); }
void JniAdBackend::showRectangleBanner(int position) {
    callVoid("showRectangleBanner", "(I)V", static_cast<jint>(position));
}
void JniAdBackend::hideRectangleBanner() { callVoid("rectangleBannerHide", "()V"); }
void JniAdBackend::showInterstitialAds() { callVoid("interstitialAd", "()V"); }
void JniAdBackend::showMoreApps() { callVoid("moreApps", "()V"); }
void JniAdBackend::ShowAlertAD() { callVoid("ShowAlertAD", "()V"); }
void JniAdBackend::ShowIconAD() { callVoid("IconAdShow", "()V"); }
std::optional<std::string> JniAdBackend::isAlertADLoaded() { return callString("isAlertLoaded"); }
std::optional<std::string> JniAdBackend::isIconADLoaded() { return callString("isIconLoaded"); }
void JniAdBackend::showIconAd(AdPixelRect a) {
    callVoid("showIconAd", "(IIII)V", jint{a.left}, jint{a.top}, jint{a.width}, jint{a.height});
}
void JniAdBackend::hideIconAd(AdPixelRect a) { showIconAd(a); }
