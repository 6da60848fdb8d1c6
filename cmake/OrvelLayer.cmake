# orvel_layer(<target> <dir> [DEPS ...])
# One folder, one library: every .cpp under <dir> (not recursing into folders that are
# layers of their own) is compiled into <target>. Includes are written from the root.
function(orvel_layer target dir)
    cmake_parse_arguments(ARG "RECURSE" "" "DEPS" ${ARGN})
    if(ARG_RECURSE)
        file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
    else()
        file(GLOB srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
    endif()
    if(srcs)
        add_library(${target} STATIC ${srcs})
        target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE orvel_warnings)
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# orvel_test(<name> <dir> DEPS ...): one GoogleTest binary for a folder of tests.
function(orvel_test name dir)
    cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
    if(NOT srcs)
        return()
    endif()
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main orvel_warnings)
    target_compile_definitions(${name} PRIVATE
        ORVEL_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        ORVEL_TEST_BUILD_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS "${ARG_LABELS}")
endfunction()
