# Common settings for the project's own targets.
set(RETRACE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  -Wunused-const-variable -Werror)
set(RETRACE_SANITIZERS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)

# Include roots by layer. Each layer compiles against a folder of the build tree that links to
# only the source folders it may use, so an include that points upward does not compile:
#
#   layers/pc/       hw pc
#   layers/platform/ hw pc platform
#   layers/show/     hw platform show scenes modex music assets show_base
#   layers/png/      hw png
#   layers/host/     hw pc platform show scenes modex music assets show_base png host
#
# The front end's executable, tools, tests and benchmarks see the whole tree.
set(RETRACE_LAYER_DIR ${CMAKE_BINARY_DIR}/layers)
set(RETRACE_SHOW_FOLDERS show scenes modex music assets show_base)
set(RETRACE_LAYER_pc hw pc)
set(RETRACE_LAYER_platform hw pc platform)
set(RETRACE_LAYER_show hw platform ${RETRACE_SHOW_FOLDERS})
set(RETRACE_LAYER_png hw png)
set(RETRACE_LAYER_host hw pc platform ${RETRACE_SHOW_FOLDERS} png host)

function(retrace_layer_root layer out)
  set(root ${RETRACE_LAYER_DIR}/${layer})
  file(MAKE_DIRECTORY ${root})
  # Drop links a previous configuration made, then link what the layer may use.
  file(GLOB old LIST_DIRECTORIES true ${root}/*)
  foreach(link ${old})
    file(REMOVE ${link})
  endforeach()
  foreach(folder ${RETRACE_LAYER_${layer}})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# Show, machine, host, tests and benchmarks: warnings as errors, sanitizers in Debug.
# LAYER <name> compiles the target against that layer's include root, otherwise the tree's.
function(retrace_target target)
  cmake_parse_arguments(T "" "LAYER" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${RETRACE_WARNINGS})
  if(T_LAYER)
    retrace_layer_root(${T_LAYER} root)
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  endif()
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

# A library of one layer, made of every .cpp file below the given folders.
#   retrace_library(<target> LAYER <layer> FOLDERS <folder>...)
function(retrace_library target)
  cmake_parse_arguments(L "" "LAYER" "FOLDERS" ${ARGN})
  set(sources)
  foreach(dir ${L_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${target} STATIC ${sources})
  retrace_target(${target} LAYER ${L_LAYER})
endfunction()
