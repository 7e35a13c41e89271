# save-db and load-db on a PostgreSQL registry, named by a connection string. Called with TOOL,
# PG_DIR (the test server's directory) and WORK_DIR: a case the registry lacks is refused, filed
# with --new-case, written and read back with the captions `create` prints for its shape.
include("${CMAKE_CURRENT_LIST_DIR}/lorvane-tool-common.cmake")
set(ENV{QT_QPA_PLATFORM} offscreen)
if(NOT EXISTS "${PG_DIR}/connection")
  message(FATAL_ERROR "no PostgreSQL test server: ${PG_DIR}/connection is missing")
endif()
file(READ "${PG_DIR}/connection" _server)
string(STRIP "${_server}" _server)
file(GLOB _psqls /usr/lib/postgresql/*/bin/psql)
list(SORT _psqls)
list(POP_BACK _psqls _psql)
string(REGEX MATCH "Host=([^;]*)" _ignored "${_server}")
set(_host "${CMAKE_MATCH_1}")
execute_process(COMMAND "${_psql}" -h "${_host}" -U lorvane -d postgres -v ON_ERROR_STOP=1 -q
                        -c "drop database if exists lorvane_tool_server" -c "create database lorvane_tool_server"
                RESULT_VARIABLE _rc ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "could not make the test database with ${_psql} (${_rc}): ${_err}")
endif()
string(REGEX REPLACE "Database=[^;]*" "Database=lorvane_tool_server" _registry "${_server}")

# run_on(<out-var> <expected-exit-code> <registry> <args>...): lorvane-tool with --db <registry>.
# The registry goes into the command as one quoted argument: as a list item its ';' would split it.
function(run_on out_var expected registry)
  execute_process(COMMAND "${TOOL}" ${ARGN} --db "${registry}" RESULT_VARIABLE _rc OUTPUT_VARIABLE _out
                  ERROR_VARIABLE _err)
  if(NOT "${_rc}" STREQUAL "${expected}")
    message(FATAL_ERROR "expected exit ${expected}, got ${_rc}: ${ARGN}\n${_out}\n${_err}")
  endif()
  set(${out_var} "${_out}" PARENT_SCOPE)
endfunction()

set(_shape --floors 3 --units 2 --cells 2,1 --spe=-1 --spes 2)
tool_run(_created 0 "${TOOL}" create ${_shape})
# The first run makes the tables (Create=yes) and finds no case: nothing is written.
run_on(_ignored 1 "${_registry};Create=yes" save-db --case NEW-1 ${_shape})
run_on(_saved 0 "${_registry}" save-db --case NEW-1 --new-case ${_shape})
expect_equal("rooms after writing" "case NEW-1: 11 rooms after writing\n" "${_saved}")
run_on(_loaded 0 "${_registry}" load-db --case NEW-1)
captions_only(_loaded)
captions_only(_created)
expect_equal("captions of the stored and the generated building" "${_created}" "${_loaded}")
# Filing is only for a case that is not there: the second write goes into the same building.
run_on(_again 0 "${_registry}" save-db --case NEW-1 --new-case ${_shape})
expect_equal("rooms after writing again" "${_saved}" "${_again}")
message("a PostgreSQL registry written and read back through its connection string")
