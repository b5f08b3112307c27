# Runs the game with DISPLAY naming an X server that does not exist and no
# platform chosen: it must say that no display could be opened, point to
# xvfb-run, and end with code 2 (not abort).
if(EXISTS /tmp/.X11-unix/X987)
  message(FATAL_ERROR "display :987 exists here; this check needs it absent")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=QT_QPA_PLATFORM --unset=WAYLAND_DISPLAY
          --unset=XDG_SESSION_TYPE DISPLAY=:987 ${GAME}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 30)
message(STATUS "exit: ${rc}\nstderr:\n${err}")
if(NOT rc STREQUAL "2")
  message(FATAL_ERROR "expected exit code 2, got ${rc}")
endif()
foreach(expected "no display could be opened" ":987" "xvfb-run")
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the message does not mention \"${expected}\"")
  endif()
endforeach()
string(FIND "${err}" "einstall" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the message still suggests reinstalling")
endif()
