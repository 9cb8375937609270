# Embedded assets. A generator under tools/ writes a C++ source with the asset's bytes and,
# where the asset has an ordinary exchange format, a file in ${RETRACE_EXPORT_DIR}.
#
#   retrace_asset(GENERATOR <tool target> SOURCE <generated .cpp name>
#                 [ARGS <arguments after the output path>...]
#                 [EXPORTS <export file names>...] [DEPENDS <input files>...])
#
# The generator is called as: <tool> <output .cpp> <ARGS...>; exports are written by the tool
# itself into RETRACE_EXPORT_DIR, which it receives in its ARGS where it needs it.
set(RETRACE_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(RETRACE_EXPORT_DIR ${CMAKE_BINARY_DIR}/exports)
file(MAKE_DIRECTORY ${RETRACE_GENERATED_DIR} ${RETRACE_EXPORT_DIR})

function(retrace_asset)
  cmake_parse_arguments(A "" "GENERATOR;SOURCE" "ARGS;EXPORTS;DEPENDS" ${ARGN})
  set(out ${RETRACE_GENERATED_DIR}/${A_SOURCE})
  set(exports)
  foreach(e ${A_EXPORTS})
    list(APPEND exports ${RETRACE_EXPORT_DIR}/${e})
  endforeach()
  add_custom_command(
    OUTPUT ${out} ${exports}
    COMMAND ${A_GENERATOR} ${out} ${A_ARGS}
    DEPENDS ${A_GENERATOR} ${A_DEPENDS}
    COMMENT "Generating ${A_SOURCE}"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY RETRACE_ASSET_SOURCES ${out})
  # The rule lives in this folder; the show library, built in another, orders itself after
  # this target so that the file exists before it is compiled.
  get_filename_component(name ${A_SOURCE} NAME_WE)
  add_custom_target(asset_${name} DEPENDS ${out} ${exports})
  set_property(GLOBAL APPEND PROPERTY RETRACE_ASSET_TARGETS asset_${name})
endfunction()
