# Lays out a GBK CSV file with pagemont-tool and lists the layout file it wrote; the listing is
# printed for CTest's pass expression. Called with TOOL, INPUT and WORK_DIR.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(_settings "--settings=${WORK_DIR}/settings")
execute_process(COMMAND "${TOOL}" layout "${INPUT}" -o "${WORK_DIR}/rooms.ptlx" ${_settings} RESULT_VARIABLE _rc)
if(_rc)
  message(FATAL_ERROR "layout failed: ${_rc}")
endif()
file(READ "${WORK_DIR}/rooms.ptlx" _hex HEX)
# GBK "房号" and CR LF line ends, as the office's older programs read them.
if(NOT _hex MATCHES "b7bfbac5" OR NOT _hex MATCHES "^0d0a")
  message(FATAL_ERROR "the layout file is not GBK with CR LF")
endif()
execute_process(COMMAND "${TOOL}" list "${WORK_DIR}/rooms.ptlx" ${_settings}
                OUTPUT_VARIABLE _listing RESULT_VARIABLE _rc)
if(_rc)
  message(FATAL_ERROR "list failed: ${_rc}")
endif()
message("${_listing}")
