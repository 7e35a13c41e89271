# The statement catalogue read by the SQL Server and PostgreSQL grammars of Debian's sqlglot,
# and held to the rules for forms one server lacks. Debian's own interpreter is asked first: a
# python3 of another installation earlier on PATH would not see python3-sqlglot, and the check
# then fails rather than passing unread.
find_program(LORVANE_SYSTEM_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT LORVANE_SYSTEM_PYTHON3)
  find_program(LORVANE_SYSTEM_PYTHON3 NAMES python3 REQUIRED)
endif()

add_test(NAME statements_parse_as_tsql_and_postgres
         COMMAND ${LORVANE_SYSTEM_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/check_statements.py $<TARGET_FILE:lorvane-tool>)
set_tests_properties(statements_parse_as_tsql_and_postgres PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# The checker itself: each rule rejects the form it is for, and the grammars refuse broken text.
add_test(NAME statements_checker_rejects_server_specific_forms
         COMMAND ${LORVANE_SYSTEM_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/check_statements.py --self-test)
