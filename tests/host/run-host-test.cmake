# Installs the freshly built libraries into a scratch prefix, builds the embedding host against
# that prefix and runs it headless. Called by CTest with BUILD_DIR, SOURCE_DIR, WORK_DIR and
# HOST_FLAGS (the sanitizer flags the libraries were built with, if any).
file(REMOVE_RECURSE "${WORK_DIR}")
set(_prefix "${WORK_DIR}/prefix")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  message("${_out}")
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "failed (${_rc}): ${ARGN}\n${_err}")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${_prefix}")
# An installed program starts from the scratch prefix, with no library path set.
unset(ENV{LD_LIBRARY_PATH})
run("${_prefix}/bin/lorvane-tool" --help)
run(${CMAKE_COMMAND} -S "${SOURCE_DIR}/tests/host" -B "${WORK_DIR}/host" -G Ninja
    "-DCMAKE_PREFIX_PATH=${_prefix}" "-DREADME=${SOURCE_DIR}/README.md"
    "-DCMAKE_CXX_FLAGS=${HOST_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${HOST_FLAGS}")
run(${CMAKE_COMMAND} --build "${WORK_DIR}/host")
set(ENV{QT_QPA_PLATFORM} offscreen)
run("${WORK_DIR}/host/embedding-host")
