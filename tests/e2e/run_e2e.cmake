# Runs one end-to-end script through pelix-drive and compares the transcript.
#
#   cmake -DDRIVER=<pelix-drive> -DNAME=<test> -DSOURCE_DIR=<tests/e2e> -DWORK_DIR=<dir> -P run_e2e.cmake
#
# The test's folder starts empty; fixtures/<NAME>.newsrc, when there is one,
# is copied into it as newsrc. The driver runs the script there; its output,
# followed by a line with its exit status, must equal <NAME>.expected.
foreach(var DRIVER NAME SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_e2e.cmake needs -D${var}=...")
  endif()
endforeach()

set(dir ${WORK_DIR}/${NAME})
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
set(fixture ${SOURCE_DIR}/fixtures/${NAME}.newsrc)
if(EXISTS ${fixture})
  file(COPY_FILE ${fixture} ${dir}/newsrc)
endif()

execute_process(
  COMMAND ${DRIVER} ${SOURCE_DIR}/${NAME}.script
  WORKING_DIRECTORY ${dir}
  OUTPUT_VARIABLE transcript
  ERROR_VARIABLE errors
  RESULT_VARIABLE status
  TIMEOUT 120)
string(APPEND transcript "# exit status ${status}\n")
file(WRITE ${dir}/actual.txt "${transcript}")

file(READ ${SOURCE_DIR}/${NAME}.expected expected)
if(NOT transcript STREQUAL expected)
  execute_process(COMMAND diff -u ${SOURCE_DIR}/${NAME}.expected ${dir}/actual.txt
                  OUTPUT_VARIABLE difference)
  message("${difference}")
  if(errors)
    message("standard error of the driver:\n${errors}")
  endif()
  message(FATAL_ERROR "the transcript of ${NAME} differs from ${NAME}.expected "
                      "(expected first, actual second; actual in ${dir}/actual.txt)")
endif()
