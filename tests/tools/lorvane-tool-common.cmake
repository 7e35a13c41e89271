# Helpers of the lorvane-tool scripts: run a program and demand an exit code, and reduce a
# caption listing to its captions so that listings of different widths compare.

# tool_run(<out-var> <expected-exit-code> <program> <args>...): runs the program and fails the
# test unless it exits with the expected code; stores standard output in <out-var>.
function(tool_run out_var expected)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(NOT "${_rc}" STREQUAL "${expected}")
    message(FATAL_ERROR "expected exit ${expected}, got ${_rc}: ${ARGN}\n${_out}\n${_err}")
  endif()
  set(${out_var} "${_out}" PARENT_SCOPE)
endfunction()

# captions_only(<var>): drops the [colour] after each caption and collapses the alignment blanks.
function(captions_only var)
  string(REGEX REPLACE "\\[[^]\n]*\\]" "" _text "${${var}}")
  string(REGEX REPLACE " +" " " _text "${_text}")
  set(${var} "${_text}" PARENT_SCOPE)
endfunction()

function(expect_equal what expected actual)
  if(NOT "${expected}" STREQUAL "${actual}")
    message(FATAL_ERROR "${what} differ.\nexpected:\n${expected}\nactual:\n${actual}")
  endif()
endfunction()

function(expect_match what regex text)
  if(NOT "${text}" MATCHES "${regex}")
    message(FATAL_ERROR "${what}: no match for ${regex} in\n${text}")
  endif()
endfunction()
