# Warning flags shared by every target of the project.
add_library(orvel_warnings INTERFACE)
target_compile_options(orvel_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align -Wimplicit-fallthrough -Wformat=2 -Wmissing-declarations
    # GCC 12 at -O3 reports impossible overlaps inside std::string concatenation
    # (a known false positive of its -Wrestrict); the optimised-with-debug builds keep it.
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:Release>>:-Wno-restrict>
    # Sanitizer instrumentation makes GCC 12 see uninitialised reads inside the standard
    # library (std::regex, std::function) that are not there.
    $<$<BOOL:${ORVEL_SANITIZE}>:-Wno-maybe-uninitialized>
    $<$<BOOL:${ORVEL_WERROR}>:-Werror>)
