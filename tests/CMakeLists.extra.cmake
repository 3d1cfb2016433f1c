# The JNI ad backend proven against a real JVM (Debian's JDK, through the invocation API), and the
# Android shell's pure-Java ad part tested with plain `java`. Only these test programs link libjvm.
if(NOT TARGET care_game)
  return()
endif()

find_package(Java 11 REQUIRED COMPONENTS Runtime Development)
include(${CMAKE_SOURCE_DIR}/game/ad/CareJni.cmake)

set(CARE_JAVA_OUT ${CMAKE_CURRENT_BINARY_DIR}/java)
set(CARE_SHELL_SDK_SOURCES_DIR ${CMAKE_SOURCE_DIR}/android/app/src/main/java/com/kalvendrix/sdk)

# care_javac(<name> <source dir> [extra javac arguments...]): compiles every .java below the folder
# into ${CARE_JAVA_OUT}/<name>, as target java_<name>.
function(care_javac name srcdir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${srcdir}/*.java)
  set(out ${CARE_JAVA_OUT}/${name})
  add_custom_command(OUTPUT ${out}.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${out}
    COMMAND ${Java_JAVAC_EXECUTABLE} --release 11 -Xlint:all -Werror -d ${out} ${ARGN} ${srcs}
    COMMAND ${CMAKE_COMMAND} -E touch ${out}.stamp
    DEPENDS ${srcs}
    COMMENT "javac ${name}"
    VERBATIM)
  add_custom_target(java_${name} ALL DEPENDS ${out}.stamp)
endfunction()

# The shell's ad class as it ships (its package holds only plain Java; the Android parts live elsewhere).
care_javac(shell_sdk ${CARE_SHELL_SDK_SOURCES_DIR})
care_javac(shell_sdk_test ${CMAKE_CURRENT_SOURCE_DIR}/java/shell -cp ${CARE_JAVA_OUT}/shell_sdk)
add_dependencies(java_shell_sdk_test java_shell_sdk)
# Test doubles of the ad class: one with every method, one broken in several ways.
care_javac(full_double ${CMAKE_CURRENT_SOURCE_DIR}/java/full)
care_javac(partial_double ${CMAKE_CURRENT_SOURCE_DIR}/java/partial)
# The sound part as it ships, its recording output in place of SoundPool and MediaPlayer, and the
# plain-Java test of both.
care_javac(sound ${CMAKE_SOURCE_DIR}/android/app/src/main/java/com/kalvendrix/sound)
care_javac(sound_double ${CMAKE_CURRENT_SOURCE_DIR}/java/sound_double -cp ${CARE_JAVA_OUT}/sound)
care_javac(sound_test ${CMAKE_CURRENT_SOURCE_DIR}/java/sound -cp ${CARE_JAVA_OUT}/sound:${CARE_JAVA_OUT}/sound_double)
add_dependencies(java_sound_double java_sound)
add_dependencies(java_sound_test java_sound_double)
add_test(NAME sound_java_test
  COMMAND ${Java_JAVA_EXECUTABLE} -cp ${CARE_JAVA_OUT}/sound:${CARE_JAVA_OUT}/sound_double:${CARE_JAVA_OUT}/sound_test
          com.kalvendrix.sound.SoundLogicTest)
# A class path with no ad class at all.
file(MAKE_DIRECTORY ${CARE_JAVA_OUT}/empty)

add_test(NAME shell_sdk_java_test
  COMMAND ${Java_JAVA_EXECUTABLE} -cp ${CARE_JAVA_OUT}/shell_sdk:${CARE_JAVA_OUT}/shell_sdk_test
          com.kalvendrix.sdk.ShellSdkTest)

# One executable per class path: a JVM, once started, keeps its class path for the process.
function(care_add_jvm_test name classpath)
  add_executable(${name} jni/${name}.cpp jni/JvmHarness.cpp)
  target_link_libraries(${name} PRIVATE care_game JNI::JVM GTest::gtest GTest::gtest_main care_warnings)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE CARE_JVM_CLASS_PATH="${classpath}")
  if(ARGN)
    add_dependencies(${name} ${ARGN})
  endif()
  # The VM uses SIGSEGV for its own null checks and keeps its heap to the end: let it, under ASan.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0")
endfunction()

care_add_jvm_test(jni_full_test ${CARE_JAVA_OUT}/full_double java_full_double)
care_add_jvm_test(jni_partial_test ${CARE_JAVA_OUT}/partial_double java_partial_double)
care_add_jvm_test(jni_missing_class_test ${CARE_JAVA_OUT}/empty)
care_add_jvm_test(jni_shell_test ${CARE_JAVA_OUT}/shell_sdk java_shell_sdk)
# The Android player over JNI: the shipped sound classes with the recording output; its walkthrough
# replays a level script through the desktop's script reader.
care_add_jvm_test(jni_sound_test ${CARE_JAVA_OUT}/sound:${CARE_JAVA_OUT}/sound_double java_sound_double)
target_sources(jni_sound_test PRIVATE ${CMAKE_SOURCE_DIR}/android/app/src/main/cpp/AndroidGlue.cpp)
target_link_libraries(jni_sound_test PRIVATE care_desktop)
target_compile_definitions(jni_sound_test PRIVATE CARE_ASSETS_DIR="${CARE_ASSETS_DIR}"
                           CARE_WALKTHROUGH_DIR="${CMAKE_SOURCE_DIR}/tools")
if(TARGET assets)
  add_dependencies(jni_sound_test assets)
endif()
# The Android library's JNI glue builds here too (jni.h and the renderer); its load hook is tested.
target_sources(jni_shell_test PRIVATE ${CMAKE_SOURCE_DIR}/android/app/src/main/cpp/AndroidGlue.cpp)
target_link_libraries(jni_shell_test PRIVATE care_render)
