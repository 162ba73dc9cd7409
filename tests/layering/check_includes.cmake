# Part of every build (and a test of its own): outside platform/, a file may include the C++
# standard library's headers and the project's own ("folder/file.h"), nothing else, so Qt,
# POSIX and any other system header stay behind the platform layer. tests/ and bench/ drive
# the program from outside and may use what they need.
#   cmake -DSOURCE_DIR=<root> -P check_includes.cmake
cmake_minimum_required(VERSION 3.25)
set(standard
  algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono
  cinttypes climits clocale cmath codecvt compare complex concepts condition_variable coroutine
  csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque
  exception execution expected filesystem format forward_list fstream functional future
  initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map memory
  memory_resource mutex new numbers numeric optional ostream queue random ranges ratio regex
  scoped_allocator semaphore set shared_mutex source_location span sstream stack stdexcept
  stop_token streambuf string string_view syncstream system_error thread tuple type_traits
  typeindex typeinfo unordered_map unordered_set utility valarray variant vector version)
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.hpp" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.cc")
set(offenders "")
foreach(source IN LISTS sources)
  if(source MATCHES "^(platform|tests|bench|build[^/]*)/")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*$" "\\1" header "${line}")
    if(NOT header IN_LIST standard)
      list(APPEND offenders "${source}: <${header}>")
    endif()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " report)
  message(FATAL_ERROR "only platform/ may include headers beyond the C++ standard library:\n  ${report}")
endif()
message(STATUS "layering: outside platform/ only the standard library's headers and the project's own")
