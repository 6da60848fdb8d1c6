# Warning flags shared by every target of the project.
add_library(orvel_warnings INTERFACE)
target_compile_options(orvel_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align -Wimplicit-fallthrough -Wformat=2 -Wmissing-declarations
    $<$<BOOL:${ORVEL_WERROR}>:-Werror>)
