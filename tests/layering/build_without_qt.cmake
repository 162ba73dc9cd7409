# Configures the project with the window half off, checks that Qt was never looked for, and
# builds the export tool and the core libraries.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G ${GENERATOR}
                        -DBRASSLEAF_GUI=OFF -DCMAKE_BUILD_TYPE=Debug
                RESULT_VARIABLE configured OUTPUT_QUIET)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring without Qt failed")
endif()
file(STRINGS ${BINARY_DIR}/CMakeCache.txt qt_entries REGEX "^Qt6[A-Za-z]*_DIR")
if(qt_entries)
  message(FATAL_ERROR "the configuration without the window half looked for Qt: ${qt_entries}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target brassleaf-export storage_test
                RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building the core and the export tool without Qt failed")
endif()
message(STATUS "the core and the export tool build without Qt")
