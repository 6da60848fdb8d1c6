# Stands in for the NDK's toolchain file: the host's compilers build the app's native
# library the way the Gradle build does, with the libraries of the host (Debian's) in
# place of those built for the phone.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(ORVEL_ANDROID ON CACHE BOOL "Build the Android app's native library" FORCE)
