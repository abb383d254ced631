# GCC 12 at -O3 reports a false -Wrestrict inside std::string's own code (GCC bug 105651; see
# StringRestrictGuard.h), so that a Release build with -Werror fails. A build type whose flags make
# this compiler report it on a probe, and whose probe the guard header then keeps clean, reads the
# header first; every other build type, and every other compiler, builds as it is.
#
# pw_guard_string_restrict(<options variable>) sets PW_STRING_RESTRICT_GUARD to the header when the
# compiler is the one it is made for, and appends the option that reads it to <options variable>.
function(pw_guard_string_restrict options)
  if(NOT (CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
          AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13))
    return()
  endif()
  set(guard ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/StringRestrictGuard.h)
  set(PW_STRING_RESTRICT_GUARD ${guard} PARENT_SCOPE)

  set(probe_dir ${CMAKE_BINARY_DIR}/CMakeFiles/StringRestrictProbe)
  file(WRITE ${probe_dir}/probe.cpp
    "#include <string>\n"
    "std::string Name(const std::string& stem);\n"
    "std::string Hidden(const std::string& stem) { return \".\" + Name(stem); }\n")
  if(CMAKE_CONFIGURATION_TYPES)
    set(probed_types ${CMAKE_CONFIGURATION_TYPES})
  else()
    set(probed_types ${CMAKE_BUILD_TYPE})
  endif()
  set(guarded_types "")
  foreach(type IN LISTS probed_types)
    string(TOUPPER "${type}" upper)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${upper}}")
    set(compile ${CMAKE_CXX_COMPILER} ${flags} -std=c++20 -Werror=restrict -c ${probe_dir}/probe.cpp
        -o ${probe_dir}/probe.o)
    execute_process(COMMAND ${compile} RESULT_VARIABLE unguarded OUTPUT_QUIET ERROR_QUIET)
    execute_process(COMMAND ${compile} -include ${guard} RESULT_VARIABLE guarded OUTPUT_QUIET ERROR_QUIET)
    if(NOT unguarded EQUAL 0 AND guarded EQUAL 0)
      list(APPEND guarded_types ${type})
    endif()
  endforeach()
  file(REMOVE_RECURSE ${probe_dir})

  if(guarded_types)
    message(STATUS "GCC 12's false -Wrestrict in std::string occurs in ${guarded_types}: "
                   "those builds read cmake/StringRestrictGuard.h first")
    list(JOIN guarded_types "," type_list)
    set(${options} ${${options}} "$<$<CONFIG:${type_list}>:SHELL:-include ${guard}>" PARENT_SCOPE)
  endif()
endfunction()
