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
  target_link_libraries(${module}Tests PRIVATE ${module} TestSupport ${ARG_DEPS})
  target_precompile_headers(${module}Tests PRIVATE
    "${CMAKE_SOURCE_DIR}/cmake/Precompiled.h" "${CMAKE_SOURCE_DIR}/Tests/TestSupport/QtPrinters.h")
  # The environment goes in through the test launcher: gtest_discover_tests splits a list-valued
  # ENVIRONMENT property into separate properties, which would keep only its first variable.
  set_target_properties(${module}Tests PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND};-E;env;QT_QPA_PLATFORM=offscreen;DZ_SOURCE_DIR=${CMAKE_SOURCE_DIR};DZ_BUNDLE_DIR=${DZ_BUNDLE_DIR}")
  gtest_discover_tests(${module}Tests
    TEST_PREFIX "${module}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
  add_dependencies(${module}Tests bundle-resources)
endfunction()
