# Helpers that keep every layer and test binary the same shape.

# Adds a layer's folder when it exists (each layer's CMakeLists.txt declares its library).
function(kestrin_add_layer dir)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_BINARY_DIR}/${dir})
  endif()
endfunction()

# kestrin_library(NAME SOURCES_DIR dir [EXCLUDE regex...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...]
#                 [INCLUDE_DIRS ...])
# A static library of every .cpp/.cc below the folder.
function(kestrin_library name)
  cmake_parse_arguments(A "" "SOURCES_DIR" "EXCLUDE;PUBLIC_LIBS;PRIVATE_LIBS;INCLUDE_DIRS;EXTRA_SOURCES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${A_SOURCES_DIR}/*.cpp ${A_SOURCES_DIR}/*.cc)
  foreach(rx IN LISTS A_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${rx}")
  endforeach()
  if(NOT srcs AND NOT A_EXTRA_SOURCES)
    return()  # a layer folder without sources yet
  endif()
  add_library(${name} STATIC ${srcs} ${A_EXTRA_SOURCES})
  target_include_directories(${name} PUBLIC ${A_INCLUDE_DIRS})
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
endfunction()

# kestrin_test(NAME SOURCES_DIR dir LIBS ...)
# One GoogleTest binary per subsystem, registered with CTest as one test.
function(kestrin_test name)
  cmake_parse_arguments(A "" "SOURCES_DIR" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${A_SOURCES_DIR}/*.cpp)
  foreach(rx IN LISTS A_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${rx}")
  endforeach()
  add_executable(${name} ${srcs} ${CMAKE_SOURCE_DIR}/tests/support/IsolatedHome.cpp)
  target_link_libraries(${name} PRIVATE ${A_LIBS} kestrin_test_support GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "ALSOFT_DRIVERS=null;KESTRIN_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TIMEOUT 600)
  if(KESTRIN_SANITIZER_ENV)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT ${KESTRIN_SANITIZER_ENV})
  endif()
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt.
function(kestrin_add_subfolders)
  file(GLOB dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(d IN LISTS dirs)
    if(IS_DIRECTORY ${d} AND EXISTS ${d}/CMakeLists.txt)
      add_subdirectory(${d})
    endif()
  endforeach()
endfunction()
