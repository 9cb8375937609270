# Fails the DOS build if its code holds a floating-point instruction: a 386 need not have a 387.
# Run as: cmake -DOBJDUMP=<objdump> -DELF=<RETRACE.elf> -P RetraceDosCheck.cmake
execute_process(COMMAND ${OBJDUMP} -d -m i8086 --no-show-raw-insn ${ELF}
  OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${ELF}")
endif()
string(REGEX MATCHALL "\n[ ]*[0-9a-f]+:\t(f[a-rt-z][a-z0-9]*|fs[a-z0-9]+|wait)[ \n][^\n]*" x87 "${listing}")
if(x87)
  list(GET x87 0 first)
  message(FATAL_ERROR "RETRACE.EXE must not use floating point; found:${first}")
endif()
