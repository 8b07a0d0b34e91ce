# The project's own code builds with the warnings on. They become errors only
# where we run the builds ourselves (./test and CI turn PELIX_WERROR on), so a
# user's or packager's build with another compiler never fails on a warning.
option(PELIX_WERROR "Treat the compiler's warnings as errors" OFF)

function(pelix_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    -Wno-unused-parameter -Wno-missing-field-initializers)
  if(PELIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # g++ 12 at -O2 and above reports overlapping copies inside std::string's
  # own operator+ when a literal is joined to a temporary string, a known
  # false report of that compiler that says nothing about the code joining
  # them; the warning is off for those versions only.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# A static library of the project: warnings on, headers from the root.
function(pelix_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  pelix_target_warnings(${name})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()
