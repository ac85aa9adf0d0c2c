# Checked builds.
#   KESTRIN_SANITIZE=ON  every library, test and tool with AddressSanitizer and
#                        UndefinedBehaviorSanitizer (g++ or clang); any finding fails the run.
#   KESTRIN_FUZZ=ON      the same with clang's fuzzer instrumentation, and the libFuzzer
#                        targets of fuzz/ (tests and benchmarks are left out of such a tree).
option(KESTRIN_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KESTRIN_FUZZ "Build the libFuzzer targets of fuzz/ (clang only)" OFF)

set(KESTRIN_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
if(KESTRIN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KESTRIN_FUZZ needs clang: configure with -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
  endif()
  set(KESTRIN_SANITIZE ON CACHE BOOL "" FORCE)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(KESTRIN_SANITIZE)
  add_compile_options(${KESTRIN_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()

# The run-time options of a checked binary: stop at the first finding, leaks reported except
# those of third-party libraries listed in tools/sanitizers/.
set(KESTRIN_SANITIZER_ENV)
if(KESTRIN_SANITIZE)
  set(KESTRIN_SANITIZER_ENV
    "ASAN_OPTIONS=detect_leaks=1"
    # Mesa's software rasteriser renders on the calling thread: the leak check's stop-the-world
    # pass then has no driver threads (with their dynamic TLS) to walk.
    "LP_NUM_THREADS=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=${CMAKE_SOURCE_DIR}/tools/sanitizers/ubsan.supp"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/sanitizers/lsan.supp:print_suppressions=0")
endif()

# Turns off UBSan's pointer-overflow check for one source, which must say why in a comment.
function(kestrin_no_pointer_overflow_check)
  if(KESTRIN_SANITIZE)
    set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
      PROPERTIES COMPILE_OPTIONS -fno-sanitize=pointer-overflow)
  endif()
endfunction()
