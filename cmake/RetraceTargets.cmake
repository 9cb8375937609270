# Common settings for the project's own targets.
set(RETRACE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Werror)
set(RETRACE_SANITIZERS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)

# Show, machine, host, tests and benchmarks: warnings as errors, sanitizers in Debug.
function(retrace_target target)
  target_compile_options(${target} PRIVATE ${RETRACE_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${target} PRIVATE ${RETRACE_SANITIZERS})
    target_link_options(${target} PUBLIC ${RETRACE_SANITIZERS})
  endif()
endfunction()

# Build-time generators run during every build, so they are always optimised and never
# instrumented, whatever the configuration.
function(retrace_tool target)
  target_compile_options(${target} PRIVATE ${RETRACE_WARNINGS} -O2)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# A library made of every .cpp file below the given folders.
function(retrace_library target)
  set(sources)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${target} STATIC ${sources})
  retrace_target(${target})
endfunction()
