# A building layout file written by lorvane-tool is laid out into pages by pagemont-tool and
# listed back with its room captions. Called with LORVANE_TOOL, PAGEMONT_TOOL and WORK_DIR.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${LORVANE_TOOL}" text --floors 3 --units 2 --cells 2,2 --spe=-1 --spes 4
                OUTPUT_FILE "${WORK_DIR}/building.lvg" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lorvane-tool text failed: ${rc}")
endif()
execute_process(COMMAND "${PAGEMONT_TOOL}" layout "${WORK_DIR}/building.lvg" -o "${WORK_DIR}/building.ptlx"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pagemont-tool layout failed: ${rc} ${err}")
endif()
execute_process(COMMAND "${PAGEMONT_TOOL}" list "${WORK_DIR}/building.ptlx" OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pagemont-tool list failed: ${rc}")
endif()
message("${listing}")
