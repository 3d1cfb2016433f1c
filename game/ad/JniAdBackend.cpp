#include "game/ad/JniAdBackend.h"

#include "engine/core/Log.h"
#include "game/ad/AdText.h"
#include "game/ad/JniSupport.h"

using jnisupport::readString;
using jnisupport::takeException;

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

void JniAdBackend::setJavaVM(JavaVM* vm) { jnisupport::setJavaVM(vm); }
JavaVM* JniAdBackend::javaVM() { return jnisupport::javaVM(); }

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
    JavaVM* vm = jnisupport::javaVM();
    if (!vm) {
        reportOnce(call, "no Java VM registered");
        return false;
    }
    call.env = jnisupport::envForThisThread(vm);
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
