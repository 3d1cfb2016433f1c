/*
 * Starts the process's JVM, steers the Java test class through JNI and connects Kalvendrix to a
 * backend for each test. vm() and env() read one lazily made static, so whichever is called first
 * starts the VM. The Java control calls pass through control(), which looks up the method, lets a
 * lambda call it and turns a Java exception into a test failure. These helpers use the env of the
 * thread that started the VM and must run on that thread.
 */
#include "tests/jni/JvmHarness.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "game/ad/AdText.h"
#include "game/ad/Kalvendrix.h"

#ifndef CARE_JVM_CLASS_PATH
#error "the build gives each JVM test its class path"
#endif

namespace jvmtest {
namespace {

struct Vm {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
};

// The static is initialized once, even if threads race to it, and the VM then lives until the
// process ends.
Vm& theVm() {
    static Vm made = [] {
        // Named, not a temporary: the first option points into this string until JNI_CreateJavaVM
        // returns.
        std::string classPath = std::string("-Djava.class.path=") + CARE_JVM_CLASS_PATH;
        // Small and quiet: one GC thread, no signal handlers of the VM's own beyond what it needs.
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xrs"), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
            {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        // An option the VM does not know makes the start fail instead of being ignored.
        args.ignoreUnrecognized = JNI_FALSE;
        Vm v;
        // Without a VM there is no env for any helper to use, so the process stops here rather
        // than failing test by test.
        if (JNI_CreateJavaVM(&v.vm, reinterpret_cast<void**>(&v.env), &args) != JNI_OK) {
            std::fprintf(stderr, "cannot start a JVM\n");
            std::abort();
        }
        return v;
    }();
    return made;
}

// Returns a local reference that the caller deletes, or null after recording a failure.
// ExceptionDescribe also clears the pending exception, so later JNI calls are allowed again.
jclass testClass() {
    jclass cls = env()->FindClass(JniAdBackend::kJavaClass);
    if (!cls) {
        env()->ExceptionDescribe();
        ADD_FAILURE() << "the test class is not on the class path";
    }
    return cls;
}

// Runs a static control method; the caller's lambda makes the call with the found method.
template <typename F>
auto control(const char* method, const char* signature, F&& call) {
    JNIEnv* e = env();
    jclass cls = testClass();
    jmethodID id = cls ? e->GetStaticMethodID(cls, method, signature) : nullptr;
    if (cls && !id) {
        e->ExceptionDescribe();
        ADD_FAILURE() << "no control method " << method;
    }
    // The lambda runs even if the lookup failed, so it has to test the id itself. It must also
    // return a value; lambdas for void methods return 0.
    auto result = call(e, cls, id);
    // An exception left pending would make most later JNI calls invalid, so it is reported and
    // cleared at once.
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        ADD_FAILURE() << "control method " << method << " threw";
    }
    if (cls) e->DeleteLocalRef(cls);
    return result;
}

std::string stringResult(JNIEnv* e, jobject obj) {
    // A Java method that threw gives null here as well, so no string function is called while its
    // exception is pending.
    if (!obj) return {};
    auto s = static_cast<jstring>(obj);
    const char* chars = e->GetStringUTFChars(s, nullptr);
    std::string text = chars ? chars : "";
    if (chars) e->ReleaseStringUTFChars(s, chars);
    // The main thread never returns into Java, which would free local references, so they are
    // deleted by hand. The caller's obj is invalid after this.
    e->DeleteLocalRef(s);
    return text;
}

std::string controlString(const char* method) {
    return control(method, "()Ljava/lang/String;", [](JNIEnv* e, jclass cls, jmethodID id) {
        return id ? stringResult(e, e->CallStaticObjectMethod(cls, id)) : std::string();
    });
}

// Calls a static void(String...) control method with the given strings (null for a nullptr).
void controlStrings(const char* method, const char* signature, std::initializer_list<const char*> texts) {
    // Handles one or two texts; with another number nothing is called. The signature must name as
    // many strings as the list has.
    control(method, signature, [&](JNIEnv* e, jclass cls, jmethodID id) {
        std::vector<jstring> refs;
        // A nullptr stays a Java null, which is how script() can make a method answer null.
        for (const char* t : texts) refs.push_back(t ? e->NewStringUTF(t) : nullptr);
        if (id && refs.size() == 1) e->CallStaticVoidMethod(cls, id, refs[0]);
        if (id && refs.size() == 2) e->CallStaticVoidMethod(cls, id, refs[0], refs[1]);
        for (jstring r : refs)
            if (r) e->DeleteLocalRef(r);
        return 0;
    });
}

}  // namespace

JavaVM* vm() { return theVm().vm; }
JNIEnv* env() { return theVm().env; }

std::string takeCalls() { return controlString("takeCalls"); }
std::string lastThread() { return controlString("lastThread"); }

void reset() {
    control("reset", "()V", [](JNIEnv* e, jclass cls, jmethodID id) {
        if (id) e->CallStaticVoidMethod(cls, id);
        return 0;
    });
}

// Takes the Java method's name, such as "bannerHeight", not the Kalvendrix name getBannerHeight.
void script(const char* method, const char* textOrNull) {
    controlStrings("script", "(Ljava/lang/String;Ljava/lang/String;)V", {method, textOrNull});
}

void throwFrom(const char* method) { controlStrings("throwFrom", "(Ljava/lang/String;)V", {method}); }

bool threadAlive(const char* name) {
    return control("threadAlive", "(Ljava/lang/String;)Z", [&](JNIEnv* e, jclass cls, jmethodID id) {
        if (!id) return false;
        jstring n = e->NewStringUTF(name);
        bool alive = e->CallStaticBooleanMethod(cls, id, n) == JNI_TRUE;
        e->DeleteLocalRef(n);
        return alive;
    });
}

// The order matters: tests compare Java calls and log lines with the sequence it produces. Its 14
// entries reach 13 Java methods, because showIconAd and hideIconAd share one.
const std::vector<Operation>& everyOperation() {
    static const std::vector<Operation> ops = {
        {"showBannerAdsTop", [] { Kalvendrix::showBannerAdsTop(); }},
        {"showBannerAdsBottom", [] { Kalvendrix::showBannerAdsBottom(); }},
        {"hideBannerAds", [] { Kalvendrix::hideBannerAds(); }},
        {"getBannerHeight", [] { Kalvendrix::getBannerHeight(); }},
        {"showRectangleBanner", [] { Kalvendrix::showRectangleBanner(1); }},
        {"hideRectangleBanner", [] { Kalvendrix::hideRectangleBanner(); }},
        {"showInterstitialAds", [] { Kalvendrix::showInterstitialAds(); }},
        {"showMoreApps", [] { Kalvendrix::showMoreApps(); }},
        {"ShowAlertAD", [] { Kalvendrix::ShowAlertAD(); }},
        {"ShowIconAD", [] { Kalvendrix::ShowIconAD(); }},
        {"isAlertADLoaded", [] { Kalvendrix::isAlertADLoaded(); }},
        {"isIconADLoaded", [] { Kalvendrix::isIconADLoaded(); }},
        {"showIconAd", [] { Kalvendrix::showIconAd(100, 200, 50, 40); }},
        {"hideIconAd", [] { Kalvendrix::hideIconAd(); }},
    };
    return ops;
}

void JvmAdTest::SetUp() {
    JniAdBackend::setJavaVM(vm());
    backend = std::make_shared<JniAdBackend>();
    Kalvendrix::setBackend(backend);
    // At the design size the scale is 1, so showIconAd(100, 200, 50, 40) reaches Java as 75 804 50
    // 40.
    Kalvendrix::setFrameSize(Kalvendrix::kDesignWidth, Kalvendrix::kDesignHeight);
    oldSink_ = eng::setLogSink([this](const std::string& tag, const std::string& line) {
        if (tag == kAdLogTag) logs.push_back(line);
    });
}

void JvmAdTest::TearDown() {
    // The sink's lambda holds this fixture, so it is taken out before the fixture is destroyed.
    eng::setLogSink(oldSink_);
    Kalvendrix::setBackend(nullptr);
    Kalvendrix::setFrameSize(Kalvendrix::kDesignWidth, Kalvendrix::kDesignHeight);
    EXPECT_NO_PENDING_EXCEPTION();
}

}  // namespace jvmtest
