# RETRACE.EXE: the show layers and platform/dos built for a real 386 PC, into ${CMAKE_BINARY_DIR}/dos
# and copied to exports/. clang compiles for 16-bit real mode (32-bit code with size prefixes),
# nasm assembles the start-up and the interrupt entry, ld.lld lays the image out with our own
# linker script (docs/dos.md). Include after the tools, whose generated sources it compiles.
find_program(RETRACE_DOS_CXX NAMES clang++ clang++-14)
find_program(RETRACE_NASM NAMES nasm)
find_program(RETRACE_LLD NAMES ld.lld ld.lld-14)
find_program(RETRACE_OBJCOPY NAMES objcopy llvm-objcopy)
find_program(RETRACE_OBJDUMP NAMES objdump)
foreach(tool RETRACE_DOS_CXX RETRACE_NASM RETRACE_LLD RETRACE_OBJCOPY RETRACE_OBJDUMP)
  if(NOT ${tool})
    message(FATAL_ERROR "${tool}: not found; scripts/install-deps installs clang, nasm and lld")
  endif()
endforeach()

set(RETRACE_DOS_DIR ${CMAKE_BINARY_DIR}/dos)
set(RETRACE_DOS_EXE ${RETRACE_DOS_DIR}/RETRACE.EXE)
file(MAKE_DIRECTORY ${RETRACE_DOS_DIR}/obj)

# No C library stands behind the C++ headers: platform/dos/include fills the two gaps, and the
# host's multiarch headers give the declarations the templates mention but never call.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-multiarch OUTPUT_VARIABLE multiarch
  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT multiarch)
  set(multiarch x86_64-linux-gnu)
endif()
file(GLOB libstdcxx_dirs LIST_DIRECTORIES true /usr/include/c++/*)
list(SORT libstdcxx_dirs COMPARE NATURAL ORDER DESCENDING)
list(GET libstdcxx_dirs 0 libstdcxx)
get_filename_component(libstdcxx_version ${libstdcxx} NAME)

set(RETRACE_DOS_FLAGS
  -std=c++20 --target=i386-pc-none-elf -m16 -march=i386 -O2
  -ffreestanding -fno-exceptions -fno-rtti -fno-threadsafe-statics
  -fno-asynchronous-unwind-tables -fno-stack-protector
  # Globals are reached relative to a base register, never by a bare absolute offset, which
  # 16-bit code would encode in 16 bits.
  -fPIE -fvisibility=hidden
  -Wall -Wextra -Wpedantic -Wshadow -Werror
  -isystem ${PROJECT_SOURCE_DIR}/platform/dos/include
  -isystem ${libstdcxx} -isystem /usr/include/${multiarch}/c++/${libstdcxx_version}
  -isystem /usr/include/${multiarch}
  -I${PROJECT_SOURCE_DIR})

set(dos_globs ${PROJECT_SOURCE_DIR}/platform/dos/*.cpp ${PROJECT_SOURCE_DIR}/app/dos/*.cpp)
foreach(folder ${RETRACE_SHOW_FOLDERS})
  list(APPEND dos_globs ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
endforeach()
file(GLOB_RECURSE dos_sources CONFIGURE_DEPENDS ${dos_globs})
file(GLOB shared_platform CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/*.cpp)
get_property(generated GLOBAL PROPERTY RETRACE_ASSET_SOURCES)
list(APPEND dos_sources ${shared_platform} ${generated})

set(dos_objects)
foreach(source ${dos_sources})
  file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${source})
  if(name MATCHES "^\\.\\.")
    file(RELATIVE_PATH name ${CMAKE_BINARY_DIR} ${source})
  endif()
  string(REPLACE "/" "_" name ${name})
  set(object ${RETRACE_DOS_DIR}/obj/${name}.o)
  add_custom_command(OUTPUT ${object}
    COMMAND ${RETRACE_DOS_CXX} ${RETRACE_DOS_FLAGS} -MD -MF ${object}.d -c ${source} -o ${object}
    DEPENDS ${source} DEPFILE ${object}.d
    COMMENT "DOS: compiling ${name}" VERBATIM)
  list(APPEND dos_objects ${object})
endforeach()

set(start_object ${RETRACE_DOS_DIR}/obj/start.o)
add_custom_command(OUTPUT ${start_object}
  COMMAND ${RETRACE_NASM} -f elf32 -o ${start_object} ${PROJECT_SOURCE_DIR}/platform/dos/start.asm
  DEPENDS ${PROJECT_SOURCE_DIR}/platform/dos/start.asm
  COMMENT "DOS: assembling start.asm" VERBATIM)

set(linker_script ${PROJECT_SOURCE_DIR}/platform/dos/retrace.ld)
set(elf ${RETRACE_DOS_DIR}/RETRACE.elf)
add_custom_command(OUTPUT ${RETRACE_DOS_EXE} ${elf} ${RETRACE_EXPORT_DIR}/RETRACE.EXE
  COMMAND ${RETRACE_LLD} -T ${linker_script} -Map=${RETRACE_DOS_DIR}/RETRACE.map -o ${elf}
          ${start_object} ${dos_objects}
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${RETRACE_OBJDUMP} -DELF=${elf}
          -P ${PROJECT_SOURCE_DIR}/cmake/RetraceDosCheck.cmake
  COMMAND ${RETRACE_OBJCOPY} -O binary ${elf} ${RETRACE_DOS_EXE}
  COMMAND ${CMAKE_COMMAND} -E copy ${RETRACE_DOS_EXE} ${RETRACE_EXPORT_DIR}/RETRACE.EXE
  DEPENDS ${start_object} ${dos_objects} ${linker_script}
          ${PROJECT_SOURCE_DIR}/cmake/RetraceDosCheck.cmake
  COMMENT "DOS: linking RETRACE.EXE" VERBATIM)
add_custom_target(retrace_dos ALL DEPENDS ${RETRACE_DOS_EXE})
get_property(asset_targets GLOBAL PROPERTY RETRACE_ASSET_TARGETS)
if(asset_targets)
  add_dependencies(retrace_dos ${asset_targets})
endif()
