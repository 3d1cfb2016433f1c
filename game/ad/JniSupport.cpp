#include "game/ad/JniSupport.h"

#include <atomic>

namespace jnisupport {
namespace {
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

}  // namespace jnisupport
