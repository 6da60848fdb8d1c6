# The JDK of the `javac` on the path (Debian's OpenJDK), for jni.h and libjvm: FindJNI
# looks under JAVA_HOME first, which is set here from that javac unless the caller set it.
find_package(Java 17 QUIET COMPONENTS Development Runtime)
if(Java_JAVAC_EXECUTABLE AND NOT JAVA_HOME)
    get_filename_component(orvel_javac "${Java_JAVAC_EXECUTABLE}" REALPATH)
    get_filename_component(orvel_jdk "${orvel_javac}" DIRECTORY)
    get_filename_component(orvel_jdk "${orvel_jdk}" DIRECTORY)
    set(JAVA_HOME "${orvel_jdk}")
endif()
find_package(JNI QUIET COMPONENTS JVM)
