# Warnings are errors in the project's own code.
function(pelix_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-unused-parameter -Wno-missing-field-initializers)
endfunction()

# A static library of the project: warnings on, headers from the root.
function(pelix_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  pelix_target_warnings(${name})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()
