#pragma once
// What every JNI caller of the game needs: the process's VM, the calling thread's env (attached when
// needed, never cached across threads), and pending Java exceptions taken and described.
#include <jni.h>

#include <optional>
#include <string>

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

}  // namespace jnisupport
