# Shared precompiled headers, one per kind of target: each is built once by a small host target and
# reused by every target of that kind (all of them compile with the same flags).
add_library(dz_library_pch OBJECT "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
target_link_libraries(dz_library_pch PRIVATE Qt6::Core)
target_precompile_headers(dz_library_pch PRIVATE "${CMAKE_SOURCE_DIR}/cmake/Precompiled.h")

# Test code runs a few times per check and needs no optimiser; the libraries it tests stay at -O2. At -Og
# GCC 12 warns of uninitialised values it cannot follow through inlined code, wrongly.
function(dz_compile_as_test_code target)
  target_compile_options(${target} PRIVATE -Og -Wno-maybe-uninitialized)
endfunction()

# Test files compile a few to a translation unit: they share most of their headers and template
# instantiations. A batch takes the next files of the sorted list, so any two files of one test binary
# may meet: helpers in anonymous namespaces need names of their own within their binary. 0 puts all of
# a binary's files in one unit, which shows every clash at once.
set(DZ_TEST_BATCH_SIZE 8 CACHE STRING "test source files per unity translation unit")
# GCC takes every file of a batch but the first for a header and warns of classes that use the
# anonymous namespace, which is no fault in a source file.
function(dz_compile_in_batches target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${DZ_TEST_BATCH_SIZE})
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

add_library(dz_test_pch OBJECT "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
target_link_libraries(dz_test_pch PRIVATE Qt6::Core QCoro6::Core GTest::gtest GTest::gmock)
dz_compile_as_test_code(dz_test_pch)
target_precompile_headers(dz_test_pch PRIVATE
  "${CMAKE_SOURCE_DIR}/cmake/Precompiled.h" "${CMAKE_SOURCE_DIR}/cmake/PrecompiledTests.h"
  "${CMAKE_SOURCE_DIR}/Tests/TestSupport/QtPrinters.h")

# Qt's code generator scans a target's headers only when its own inputs change, so a header added
# later would go unscanned: the list of sources, rewritten only when it changes, is one of those inputs.
function(dz_autogen_follows_sources target sources)
  set(list_file "${CMAKE_BINARY_DIR}/autogen-sources/${target}.txt")
  string(REPLACE ";" "\n" listing "${sources}")
  file(CONFIGURE OUTPUT "${list_file}" CONTENT "${listing}\n")
  set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS "${list_file}")
endfunction()

# One static library per module: every source below its folder, include paths from the folder's parent,
# so headers are included as "Module/Folder/Type.h". PUBLIC names what the module's headers need, PRIVATE
# what only its sources use. A module without sources yet is an interface library that passes its
# dependencies on; it compiles, with the shared precompiled header, as soon as a source file appears.
# FOLDERS builds only those folders of DIR, a share of a module that not every program links; EXCLUDE
# leaves out files or whole folders. Every module is also reachable as DodiZavudi::<Module>.
function(dz_add_library target)
  cmake_parse_arguments(ARG "" "DIR" "PUBLIC;PRIVATE;EXCLUDE;FOLDERS" ${ARGN})
  set(roots "${ARG_DIR}")
  if(ARG_FOLDERS)
    list(TRANSFORM ARG_FOLDERS PREPEND "${ARG_DIR}/" OUTPUT_VARIABLE roots)
  endif()
  set(sources)
  foreach(root IN LISTS roots)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${root}/*.cpp" "${CMAKE_SOURCE_DIR}/${root}/*.h")
    list(APPEND sources ${found})
  endforeach()
  foreach(excluded IN LISTS ARG_EXCLUDE)
    set(excluded_path "${CMAKE_SOURCE_DIR}/${ARG_DIR}/${excluded}")
    set(kept)
    foreach(source IN LISTS sources)
      cmake_path(IS_PREFIX excluded_path "${source}" inside)
      if(NOT inside)
        list(APPEND kept "${source}")
      endif()
    endforeach()
    set(sources ${kept})
  endforeach()
  cmake_path(GET ARG_DIR PARENT_PATH include_root)
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(compiled)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}/${include_root}")
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    target_precompile_headers(${target} REUSE_FROM dz_library_pch)
    dz_autogen_follows_sources(${target} "${sources}")
  else()
    add_library(${target} INTERFACE ${sources})
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}/${include_root}")
    target_link_libraries(${target} INTERFACE ${ARG_PUBLIC} ${ARG_PRIVATE})
  endif()
  add_library(DodiZavudi::${target} ALIAS ${target})
endfunction()

# One GoogleTest binary per module, from Tests/<Module>Tests; each test case runs in its own process.
function(dz_add_tests module)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(dir "${CMAKE_SOURCE_DIR}/Tests/${module}Tests")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  if(NOT sources)
    return()
  endif()
  add_executable(${module}Tests ${sources})
  target_include_directories(${module}Tests PRIVATE "${dir}")
  target_link_libraries(${module}Tests PRIVATE DodiZavudi::${module} DodiZavudi::TestSupport ${ARG_DEPS})
  dz_compile_as_test_code(${module}Tests)
  dz_compile_in_batches(${module}Tests)
  target_precompile_headers(${module}Tests REUSE_FROM dz_test_pch)
  dz_autogen_follows_sources(${module}Tests "${sources}")
  gtest_discover_tests(${module}Tests
    TEST_PREFIX "${module}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
  add_dependencies(${module}Tests bundle-resources)
endfunction()
