# Finds jni.h (and libjvm, for the JVM tests) of the JDK that the javac on the PATH belongs to, so
# that a stray JDK elsewhere on the machine is not picked up. JAVA_HOME, when set, wins.
find_package(Java 11 COMPONENTS Development)
if(NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME} AND Java_JAVAC_EXECUTABLE)
  file(REAL_PATH "${Java_JAVAC_EXECUTABLE}" _care_javac)
  get_filename_component(_care_jdk_bin "${_care_javac}" DIRECTORY)
  get_filename_component(JAVA_HOME "${_care_jdk_bin}" DIRECTORY)
endif()
find_package(JNI REQUIRED COMPONENTS JVM)
