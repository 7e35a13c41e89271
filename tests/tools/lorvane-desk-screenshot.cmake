# The demo host, headless: it makes its registry on first start, opens the default case from it
# coloured by state, renders its window, opens the case's print preview and renders that too.
# Called with DESK and WORK_DIR.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND "${DESK}" --db "${WORK_DIR}/registry.db" --screenshot "${WORK_DIR}/desk.png"
                        --preview "${WORK_DIR}/preview.png"
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(_rc)
  message(FATAL_ERROR "lorvane-desk failed (${_rc}):\n${_out}\n${_err}")
endif()
foreach(_shot desk preview)
  file(SIZE "${WORK_DIR}/${_shot}.png" _size)
  if(_size LESS 10000)
    message(FATAL_ERROR "the ${_shot} screenshot is nearly empty: ${_size} bytes")
  endif()
endforeach()
if(NOT EXISTS "${WORK_DIR}/QvConfig.ini")
  message(FATAL_ERROR "the print settings were not kept beside the demo's registry")
endif()
message("${_out}")
