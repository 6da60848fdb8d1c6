# The Android build of the native library. Every library the game links (SDL2 with
# SDL2_image, SDL2_ttf and SDL2_mixer, libplist, fontconfig, SQLite, OpenSSL's crypto,
# libcurl, Boost's headers) is looked up under ORVEL_ANDROID_PREFIX, a prefix built for
# the ABI being compiled, through its pkg-config files and CMake's find modules, exactly as
# the desktop build finds Debian's. ORVEL_ANDROID_DEPS names a folder of such prefixes, one
# per ABI (arm64-v8a/, armeabi-v7a/, ...), which is what the Gradle build passes.
# The layers' static libraries go into one shared library, so everything is compiled
# position-independent, and only what is marked for export (SDL_main, the JNI entry
# points) leaves it.
set(ORVEL_ANDROID_DEPS "" CACHE PATH "Folder of per-ABI prefixes of the phone's libraries")
set(ORVEL_ANDROID_PREFIX "" CACHE PATH "Prefix of the libraries built for this ABI (lib/, include/)")
if(NOT ORVEL_ANDROID_PREFIX AND ORVEL_ANDROID_DEPS AND ANDROID_ABI)
    set(ORVEL_ANDROID_PREFIX "${ORVEL_ANDROID_DEPS}/${ANDROID_ABI}")
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(ORVEL_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(ORVEL_BUILD_BENCH OFF CACHE BOOL "" FORCE)
if(ORVEL_ANDROID_PREFIX)
    list(PREPEND CMAKE_FIND_ROOT_PATH "${ORVEL_ANDROID_PREFIX}")
    list(PREPEND CMAKE_PREFIX_PATH "${ORVEL_ANDROID_PREFIX}")
    # Only the prefix's .pc files: the host's would name libraries of another machine.
    set(ENV{PKG_CONFIG_LIBDIR} "${ORVEL_ANDROID_PREFIX}/lib/pkgconfig:${ORVEL_ANDROID_PREFIX}/share/pkgconfig")
    set(ENV{PKG_CONFIG_PATH} "")
elseif(ANDROID)
    message(FATAL_ERROR "ORVEL_ANDROID_DEPS (or ORVEL_ANDROID_PREFIX) must name the libraries "
                        "built for ${ANDROID_ABI}")
endif()
