# save-db and load-db on a sample registry made by lorvane-sampledata. Called with TOOL,
# SAMPLEDATA, WORK_DIR and MODE:
#  read   a filed case reopens with the captions `create` prints for its shape and with its rooms'
#         colours; a building with three special floors written into another case reads back
#         with its floors; bad cases, files and arguments are refused with their exit codes;
#  rewrite  writing a case's own shape over it leaves the case, colours included, as it was.
include("${CMAKE_CURRENT_LIST_DIR}/lorvane-tool-common.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(ENV{QT_QPA_PLATFORM} offscreen)
set(_db "${WORK_DIR}/registry.db")
tool_run(_summary 0 "${SAMPLEDATA}" "${_db}")
expect_match("sample summary" "open first: +BA2026000122" "${_summary}")

# Building 2# of the sample: eleven floors of 2,2,3 rooms, ten shops on floor 1.
set(_shape --floors 11 --units 3 --cells 2,2,3 --spe 1 --spes 10)
set(_case --db "${_db}" --case BA2026000122)
tool_run(_created 0 "${TOOL}" create ${_shape})
tool_run(_loaded 0 "${TOOL}" load-db ${_case})
expect_match("rooms without a state" "[0-9]+\\[无\\]" "${_loaded}")
expect_match("rooms with a state" "\\[(登记|抵押|查封|租赁|备案)\\]" "${_loaded}")
expect_match("shops on floor 1" "01\\[[^]]+\\] +02\\[" "${_loaded}")
set(_plain "${_loaded}")
captions_only(_plain)
captions_only(_created)
expect_equal("captions of the stored and the generated building" "${_created}" "${_plain}")

if(MODE STREQUAL "rewrite")
  tool_run(_saved 0 "${TOOL}" save-db ${_case} ${_shape})
  expect_equal("rooms after writing the same shape" "case BA2026000122: 80 rooms after writing\n" "${_saved}")
  tool_run(_reloaded 0 "${TOOL}" load-db ${_case})
  expect_equal("the case, colours included, after writing its own shape" "${_loaded}" "${_reloaded}")
  message("the case is unchanged by writing its own shape")
  return()
endif()

# A smaller building over 1#, whose rooms with a legal state it would hide or displace, is refused
# whole, naming those rooms; the case stays as it was.
tool_run(_before 0 "${TOOL}" load-db --db "${_db}" --case BA2026000121)
set(_three --floors 3 --units 2 --cells 2,2 --spe=1,-1,车库 --spes 4,3,2)
execute_process(COMMAND "${TOOL}" save-db --db "${_db}" --case BA2026000121 ${_three}
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _refusal)
if(NOT _rc EQUAL 1)
  message(FATAL_ERROR "a layout hiding rooms with a legal state was not refused (${_rc}):\n${_out}\n${_refusal}")
endif()
expect_match("the refusal" "楼盘未写入.*104（1层，登记）：其位置 1-4 在新楼盘中是 04" "${_refusal}")
tool_run(_after 0 "${TOOL}" load-db --db "${_db}" --case BA2026000121)
expect_equal("the case after a refused write" "${_before}" "${_after}")

# Two special floors whose rooms are both numbered 01, 02, … stay apart.
set(_two --floors 6 --units 2 --cells 2,2 --spe=-1,车库 --spes 4,2)
tool_run(_saved 0 "${TOOL}" save-db --db "${_db}" --case BA2026000121 ${_two})
expect_match("rooms after writing" "^case BA2026000121: ([0-9]+) rooms after writing\n$" "${_saved}")
if(CMAKE_MATCH_1 LESS 30)
  message(FATAL_ERROR "the case holds fewer rooms than the layout: ${_saved}")
endif()
tool_run(_loaded 0 "${TOOL}" load-db --db "${_db}" --case BA2026000121)
expect_match("floors of the written building"
             "\n1 +101\\[[^]]+\\] .*\n-1 +01\\[[^]]+\\] .*03\\[登记\\].*\n车库 +01\\[无\\] +02\\[无\\]" "${_loaded}")

tool_run(_project 0 "${TOOL}" load-db --db "${_db}" --case XM2026000086 --project)
expect_match("project buildings" "1#\\[[^]]+\\] +2#\\[[^]]+\\] +3#\\[[^]]+\\] +4#" "${_project}")

# Refusals: 1 for a case that is not there, 2 for a registry that cannot be opened, 64 for usage.
tool_run(_ignored 1 "${TOOL}" load-db --db "${_db}" --case BA2099999999)
tool_run(_ignored 1 "${TOOL}" load-db --db "${_db}" --case XM2026000086)
tool_run(_ignored 1 "${TOOL}" save-db --db "${_db}" --case BA2099999999 ${_shape})
tool_run(_ignored 1 "${TOOL}" save-db ${_case} --floors 3 --units 2 --cells "2，2")
tool_run(_ignored 2 "${TOOL}" load-db --db "${WORK_DIR}/missing.db" --case BA2026000122)
tool_run(_ignored 64 "${TOOL}" save-db --db "${_db}" ${_shape})
tool_run(_ignored 64 "${TOOL}" load-db --case BA2026000122)
tool_run(_ignored 64 "${TOOL}" unknown-command)
# A path that reads as keys of a connection string stays a path: it names no file, so nothing
# is opened and nothing is created, under that name or under the one its keys would give.
# (Run directly: a quoted argument keeps its semicolons, a list passed on would not.)
set(_spliced "${WORK_DIR}/nosuch\";Create=yes;Options=\"")
execute_process(COMMAND "${TOOL}" load-db --db "${_spliced}" --case BA2026000122
                RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_QUIET)
if(NOT _rc EQUAL 2)
  message(FATAL_ERROR "a registry path with connection keys in it: expected exit 2, got ${_rc}")
endif()
file(GLOB _made LIST_DIRECTORIES false "${WORK_DIR}/nosuch*")
if(EXISTS "${WORK_DIR}/missing.db" OR _made)
  message(FATAL_ERROR "load-db created the registry it was asked to read: ${_made}")
endif()
message("registry written and read back")
