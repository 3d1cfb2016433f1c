#pragma once
// What every JNI caller of the game needs: the process's VM, the calling thread's env (attached when
// needed, never cached across threads), and pending Java exceptions taken and described.
#include <jni.h>

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace jnisupport {

// Registered once at library load (JNI_OnLoad on Android, the test harness on the desktop).
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The calling thread's env; a thread that is not yet attached is attached (and detached when it
// ends). Null when the VM refuses.
JNIEnv* envForThisThread(JavaVM* vm);

// The Java text of a string, or nothing when the VM cannot give it (the exception is left pending).
std::optional<std::string> readString(JNIEnv* env, jstring s);

// Clears the pending exception; when asked, describes it by its toString().
std::string takeException(JNIEnv* env, bool describe);

// A Java string of UTF-8 text (built from UTF-16, so any valid text passes the VM's checks), or
// null when the text is not valid UTF-8 or the VM is out of memory (its exception left pending).
jstring newString(JNIEnv* env, const std::string& utf8);

// Calls static methods of one Java class. Each call looks its class and method up afresh and
// releases its local references; anything that goes wrong on the Java side (no VM, no class, no
// method, an exception) is cleared, logged once per method under the given tag, and the call gives
// nothing.
class StaticMethods {
public:
    StaticMethods(const char* javaClass, const char* logTag) : javaClass_(javaClass), logTag_(logTag) {}

    class Call {
    public:
        Call(const char* m, const char* s) : method(m), signature(s) {}
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
        ~Call();
        // A string argument, freed with the call; null for text that is not valid UTF-8.
        jstring text(const std::string& utf8);

        const char* method;
        const char* signature;
        JNIEnv* env = nullptr;
        jclass cls = nullptr;
        jmethodID id = nullptr;

    private:
        std::vector<jobject> locals_;
    };

    // Runs body(call) with the class and method found; nothing when they could not be, or when the
    // Java method threw (then logged and cleared). The body deletes any local reference it got back.
    template <class Body>
    std::optional<std::invoke_result_t<Body, Call&>> run(const char* method, const char* signature, Body&& body) {
        Call call(method, signature);
        if (!open(call)) return std::nullopt;
        auto result = body(call);
        if (threw(call)) return std::nullopt;
        return result;
    }

    const char* javaClass() const { return javaClass_; }

private:
    bool open(Call& call);
    bool threw(Call& call);
    bool isReported(const std::string& key);
    void reportOnce(const std::string& key, const std::string& what);

    const char* javaClass_;
    const char* logTag_;
    std::mutex reportedMutex_;
    std::set<std::string> reported_;
};

}  // namespace jnisupport
