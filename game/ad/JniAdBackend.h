#pragma once
// Ad backend that calls the static methods of the application's Java class through JNI.
// Each call looks its class and method up afresh and releases its local references; anything that
// goes wrong on the Java side (no VM, no class, no method, an exception) is cleared, logged once per
// method, and the call does nothing (a string answer is then absent).
#include <jni.h>

#include <string>

#include "game/ad/AdBackend.h"
#include "game/ad/JniSupport.h"

class JniAdBackend final : public AdBackend {
public:
    static constexpr const char* kJavaClass = "com/kalvendrix/sdk/KalvendrixTamsolin";

    // The process's VM, registered once at library load (JNI_OnLoad on Android, the test harness on
    // the desktop). Each call then takes its thread's JNIEnv from it, attaching the thread if needed.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();

    JniAdBackend();

    void showBannerAdsTop() override;
    void showBannerAdsBottom() override;
    void hideBannerAds() override;
    std::optional<std::string> getBannerHeight() override;
    void showRectangleBanner(int position) override;
    void hideRectangleBanner() override;
    void showInterstitialAds() override;
    void showMoreApps() override;
    void ShowAlertAD() override;
    void ShowIconAD() override;
    std::optional<std::string> isAlertADLoaded() override;
    std::optional<std::string> isIconADLoaded() override;
    void showIconAd(AdPixelRect area) override;
    void hideIconAd(AdPixelRect area) override;

private:
    template <typename... Args>
    void callVoid(const char* method, const char* signature, Args... args);
    std::optional<std::string> callString(const char* method);

    jnisupport::StaticMethods java_;
};
