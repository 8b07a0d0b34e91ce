# The program's executables allocate with jemalloc. A large group list is a
# tree of millions of small blocks made and freed in bulk; glibc's allocator
# serves them from bins fragmented by loading, and a search that copies a
# million groups spent a third of its time there (docs/performance.md).
# Sanitizer and fuzz builds keep the sanitizers' own allocator;
# -DPELIX_JEMALLOC=OFF keeps the C library's.
option(PELIX_JEMALLOC "Link the program's executables with jemalloc" ON)
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND AND PELIX_JEMALLOC)
  pkg_check_modules(JEMALLOC QUIET IMPORTED_TARGET jemalloc)
endif()
if(PELIX_JEMALLOC AND NOT PELIX_SANITIZE AND NOT PELIX_FUZZ AND NOT JEMALLOC_FOUND)
  message(STATUS "jemalloc not found: the program allocates with the C library's allocator")
endif()

# pelix_use_program_allocator(target): links an executable with jemalloc,
# which then serves every malloc of the process (Qt's included).
function(pelix_use_program_allocator target)
  if(PELIX_SANITIZE OR PELIX_FUZZ OR NOT JEMALLOC_FOUND)
    return()
  endif()
  # Kept even though nothing names a jemalloc symbol: it replaces malloc.
  target_link_libraries(${target} PRIVATE "-Wl,--push-state,--no-as-needed"
    PkgConfig::JEMALLOC "-Wl,--pop-state")
  target_compile_definitions(${target} PRIVATE PELIX_JEMALLOC=1)
endfunction()
