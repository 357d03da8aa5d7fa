# One static library per module: every source below its folder, include paths from the folder's parent,
# so headers are included as "Module/Type.h".
function(dz_add_library target)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/${ARG_DIR}/*.cpp" "${CMAKE_SOURCE_DIR}/${ARG_DIR}/*.h")
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources "${CMAKE_SOURCE_DIR}/${ARG_DIR}/${excluded}")
  endforeach()
  cmake_path(GET ARG_DIR PARENT_PATH include_root)
  add_library(${target} STATIC ${sources} "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}/${include_root}")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  target_precompile_headers(${target} PRIVATE "${CMAKE_SOURCE_DIR}/cmake/Precompiled.h")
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
  target_link_libraries(${module}Tests PRIVATE ${module} TestSupport ${ARG_DEPS})
  target_precompile_headers(${module}Tests PRIVATE
    "${CMAKE_SOURCE_DIR}/cmake/Precompiled.h" "${CMAKE_SOURCE_DIR}/Tests/TestSupport/QtPrinters.h")
  gtest_discover_tests(${module}Tests
    TEST_PREFIX "${module}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
  add_dependencies(${module}Tests bundle-resources)
endfunction()
