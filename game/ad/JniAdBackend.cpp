/*
 * Turns each ad request into one static Java call. The public methods only name the Java method
 * and its signature; callVoid and callString hand these to java_, which supplies the environment,
 * class and method id to the lambda that makes the call.
 */
#include "game/ad/JniAdBackend.h"

#include "engine/core/Log.h"
#include "game/ad/AdText.h"
#include "game/ad/JniSupport.h"

using jnisupport::readString;

JniAdBackend::JniAdBackend() : java_(kJavaClass, kAdLogTag) {}

void JniAdBackend::setJavaVM(JavaVM* vm) { jnisupport::setJavaVM(vm); }
JavaVM* JniAdBackend::javaVM() { return jnisupport::javaVM(); }

// JNI reads the variadic arguments as the signature describes them and does not check them, so the
// count and types of args must match it; hence the explicit jint values in the callers.
template <typename... Args>
void JniAdBackend::callVoid(const char* method, const char* signature, Args... args) {
    java_.run(method, signature, [&](jnisupport::StaticMethods::Call& c) {
        c.env->CallStaticVoidMethod(c.cls, c.id, args...);
        return true;
    });
}

std::optional<std::string> JniAdBackend::callString(const char* method) {
    auto text = java_.run(method, "()Ljava/lang/String;", [](jnisupport::StaticMethods::Call& c) {
        auto result = static_cast<jstring>(c.env->CallStaticObjectMethod(c.cls, c.id));
        std::optional<std::string> read;
        // GetStringUTFChars fails only when the VM is out of memory; its exception is then reported.
        if (result && !c.env->ExceptionCheck()) read = readString(c.env, result);
        // DeleteLocalRef is among the few JNI calls allowed while an exception is pending, so the
        // reference can be released in either case.
        if (result) c.env->DeleteLocalRef(result);
        return read;
    });
    // Two layers of optional become one: a call that did not go through and a null Java string
    // both end as nullopt.
    return text.value_or(std::nullopt);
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
