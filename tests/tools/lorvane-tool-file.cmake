# The layout text printed by `text`, saved as a file, opens with `open` to the captions `create`
# prints for the same building; a file that holds no layout is refused. Called with TOOL and
# WORK_DIR.
include("${CMAKE_CURRENT_LIST_DIR}/lorvane-tool-common.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(ENV{QT_QPA_PLATFORM} offscreen)

set(_building --floors 4 --units 2 --cells 2,3 --spe=-1,车库 --spes 6,2)
# execute_process turns CR LF into LF in a variable, so the text goes straight to a file.
execute_process(COMMAND "${TOOL}" text ${_building} OUTPUT_FILE "${WORK_DIR}/building.lvg" RESULT_VARIABLE _rc)
if(_rc)
  message(FATAL_ERROR "text failed: ${_rc}")
endif()
file(READ "${WORK_DIR}/building.lvg" _hex HEX)
string(HEX "Dalmora2005-01-01" _marker)
expect_match("layout text" "^(0d0a)?${_marker}0d0a" "${_hex}")
# Every line ends in CR LF: as many 0d0a as 0a, counted on byte boundaries.
string(REGEX MATCHALL "([0-9a-f][0-9a-f])" _bytes "${_hex}")
list(JOIN _bytes " " _bytes)
string(REGEX MATCHALL "0d 0a" _crlf "${_bytes}")
string(REGEX MATCHALL "0a" _lf "${_bytes}")
list(LENGTH _crlf _crlf_count)
list(LENGTH _lf _lf_count)
if(NOT _crlf_count EQUAL _lf_count OR _lf_count LESS 20)
  message(FATAL_ERROR "the layout text has ${_lf_count} lines, ${_crlf_count} of them ending in CR LF")
endif()

tool_run(_created 0 "${TOOL}" create ${_building})
tool_run(_opened 0 "${TOOL}" open "${WORK_DIR}/building.lvg")
expect_match("captions" "401 +402 +403 +404 +405.*车库 +01 +02" "${_created}")
expect_equal("captions of the created and the opened building" "${_created}" "${_opened}")

# A project's layout text goes the same way.
execute_process(COMMAND "${TOOL}" text --project --spes 5 OUTPUT_FILE "${WORK_DIR}/project.lvg" RESULT_VARIABLE _rc)
if(_rc)
  message(FATAL_ERROR "text --project failed: ${_rc}")
endif()
tool_run(_project_created 0 "${TOOL}" create --project --spes 5)
tool_run(_project_opened 0 "${TOOL}" open "${WORK_DIR}/project.lvg")
# Column widths may differ where the generated grid holds blank texts; the captions may not.
captions_only(_project_created)
captions_only(_project_opened)
expect_equal("captions of the created and the opened project" "${_project_created}" "${_project_opened}")

file(WRITE "${WORK_DIR}/not-a-layout.lvg" "just some words\r\n")
tool_run(_ignored 1 "${TOOL}" open "${WORK_DIR}/not-a-layout.lvg")
tool_run(_ignored 1 "${TOOL}" open "${WORK_DIR}/missing.lvg")
tool_run(_ignored 64 "${TOOL}" open)
message("layout text, file and captions agree")
