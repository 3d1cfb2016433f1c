#pragma once
// One real JVM per test process (the invocation API allows no second one), started on first use
// with the class path the build gave this executable, and a fixture that routes Kalvendrix through
// a fresh JniAdBackend and collects the bridge's log lines.
#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/ad/JniAdBackend.h"

namespace jvmtest {

JavaVM* vm();
// The env of the thread that started the VM (the test's main thread).
JNIEnv* env();

// Control methods of the Java test class (all static, all on the main thread).
std::string takeCalls();
void reset();
void script(const char* method, const char* textOrNull);
void throwFrom(const char* method);
std::string lastThread();
bool threadAlive(const char* name);

// Every Kalvendrix operation once, in the order of the bridge's table.
struct Operation {
    const char* name;
    std::function<void()> call;
};
const std::vector<Operation>& everyOperation();

class JvmAdTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Log lines of the bridge's tag only.
    std::vector<std::string> logs;
    std::shared_ptr<JniAdBackend> backend;

private:
    eng::LogSink oldSink_;
};

}  // namespace jvmtest

// After any call into the bridge the VM must be clean.
#define EXPECT_NO_PENDING_EXCEPTION() EXPECT_FALSE(jvmtest::env()->ExceptionCheck())
