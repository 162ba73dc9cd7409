# Runs a command that must fail, and passes only when it fails for the reason expected: a probe
# that fails for another reason (a typo, a syntax error) proves nothing and fails the test.
#   cmake -DEXPECTED=<text> -DCOMMAND=<command;args> -P expect_failure.cmake
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "the probe succeeded; it must fail with: ${EXPECTED}")
endif()
string(FIND "${out}${err}" "${EXPECTED}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the probe failed, but not with \"${EXPECTED}\":\n${out}${err}")
endif()
message(STATUS "the probe failed as it must: ${EXPECTED}")
