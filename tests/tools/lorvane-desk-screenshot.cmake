# The demo host, headless: it makes its registry on first start, opens the default case from it
# coloured by state and renders its window. Called with DESK and WORK_DIR.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND "${DESK}" --db "${WORK_DIR}/registry.db" --screenshot "${WORK_DIR}/desk.png"
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(_rc)
  message(FATAL_ERROR "lorvane-desk failed (${_rc}):\n${_out}\n${_err}")
endif()
file(SIZE "${WORK_DIR}/desk.png" _size)
if(_size LESS 10000)
  message(FATAL_ERROR "the screenshot is nearly empty: ${_size} bytes")
endif()
message("${_out}")
