# pimbrel_tests(NAME [GUI] [OWN_OPERATOR_NEW] LIBS libs...)
# One GoogleTest executable from every .cpp in the calling folder.  It
# allocates through the program's own allocation function, as the program
# does, unless it defines one of its own (OWN_OPERATOR_NEW).
#   console tests: no display at all (DISPLAY is cleared), wxInitializer main
#   GUI tests:     a real wxApp; run under Xvfb (scripts/test.sh), serially,
#                  each on its own and once more all in one process, that
#                  pass on its own Xvfb under openbox (tests/support/under-openbox.sh)
# Every test runs with LANG=C.UTF-8 and a private HOME/XDG tree (runtime folder
# included) in the build folder.
# The program links the folder's helper library (pimbrel_test_helpers) in
# place of compiling its sources.
find_package(GTest REQUIRED)
include(GoogleTest)

set(PIMBREL_TEST_HOME ${CMAKE_BINARY_DIR}/testhome)
file(MAKE_DIRECTORY ${PIMBREL_TEST_HOME})
# The per-user runtime folder a desktop session gives its programs: without
# one, the sound library of the real eSpeak NG makes a folder of its own in
# the temporary folder and leaves it there.
set(PIMBREL_TEST_RUNTIME ${PIMBREL_TEST_HOME}/.runtime)
file(MAKE_DIRECTORY ${PIMBREL_TEST_RUNTIME})
file(CHMOD ${PIMBREL_TEST_RUNTIME} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(PIMBREL_TEST_ENV
    "LANG=C.UTF-8"
    "LC_ALL=C.UTF-8"
    "HOME=${PIMBREL_TEST_HOME}"
    "XDG_CONFIG_HOME=${PIMBREL_TEST_HOME}/.config"
    "XDG_DATA_HOME=${PIMBREL_TEST_HOME}/.local/share"
    "XDG_CACHE_HOME=${PIMBREL_TEST_HOME}/.cache"
    "XDG_RUNTIME_DIR=${PIMBREL_TEST_RUNTIME}"
    "NO_AT_BRIDGE=1"
    "GSETTINGS_BACKEND=memory"
    "PIMBREL_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    "PIMBREL_BINARY_DIR=${CMAKE_BINARY_DIR}")
# The time limits, in seconds, of a test and of a GUI test program's run
# whole in one process: four times what the longest takes on an idle
# machine (a test some 150 s, the application's tests in one process some
# 450 s), for a machine loaded four times over its cores.  A test is told its
# limit (PIMBREL_TEST_TIMEOUT) and ends itself a little before CTest would
# kill it, which would leave its temporary files behind.
set(PIMBREL_TEST_TIMEOUT 600)
set(PIMBREL_WHOLE_PROGRAM_TIMEOUT 1800)
# Under the sanitizers every test runs several times slower (the
# application's tests in one process take some 1,700 s on an idle machine):
# the limits keep the same room over those times.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  set(PIMBREL_TEST_TIMEOUT 1800)
  set(PIMBREL_WHOLE_PROGRAM_TIMEOUT 7200)
endif()

function(pimbrel_tests name)
  cmake_parse_arguments(T "GUI;OWN_OPERATOR_NEW" "LEVEL" "LIBS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  get_property(_helpers DIRECTORY PROPERTY PIMBREL_TEST_HELPERS)
  get_property(_helper_sources DIRECTORY PROPERTY PIMBREL_TEST_HELPER_SOURCES)
  if(_helper_sources)
    list(REMOVE_ITEM _sources ${_helper_sources})
  endif()
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  # tests/<library>/ (and its subfolders) holds the tests of that library.
  file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" _library "${_folder}")
  # Tests outside the libraries' folders (the fuzz drivers' support) name
  # the highest library they test.
  if(T_LEVEL)
    set(_library ${T_LEVEL})
  endif()
  pimbrel_test_level(${name} ${_library})
  target_compile_options(${name} PRIVATE ${PIMBREL_WARNING_FLAGS})
  target_compile_definitions(${name} PRIVATE
      PIMBREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      PIMBREL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  if(NOT T_OWN_OPERATOR_NEW)
    target_link_libraries(${name} PRIVATE pimbrel_operator_new)
  endif()
  if(T_GUI)
    target_link_libraries(${name} PRIVATE test_support_gui ${_helpers} ${T_LIBS})
    set(_env ${PIMBREL_TEST_ENV})
    # One at a time on the display they share (keyboard focus, the pointer,
    # the stacking order are the display's); beside them the console tests
    # and the whole-program passes, each on a server of its own.
    set(_props RESOURCE_LOCK pimbrel_shared_display)
  else()
    target_link_libraries(${name} PRIVATE test_support_console ${_helpers} ${T_LIBS})
    set(_env ${PIMBREL_TEST_ENV} "DISPLAY=" "WAYLAND_DISPLAY=")
    set(_props)
  endif()
  # The properties are set from a file CTest reads after the discovered list:
  # gtest_discover_tests flattens a list given in PROPERTIES, which would turn
  # each variable after the first into a property name and lose the rest
  # (RESOURCE_LOCK among them).
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_LIST ${name}_TESTS)
  string(REPLACE ";" " " _props "${_props}")
  set(_limit "PIMBREL_TEST_TIMEOUT=${PIMBREL_TEST_TIMEOUT}")
  set(_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(WRITE ${_file}
      "if(${name}_TESTS)\n"
      "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${_env};${_limit}]==]\n"
      "                      TIMEOUT ${PIMBREL_TEST_TIMEOUT} ${_props})\n"
      "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_file})
  # Each test above runs in a process of its own; a GUI executable also runs
  # whole, once, so that a window, dialog hook or setting one test leaves
  # behind shows up as the failure of a later one. That pass runs on an X
  # server of its own with the openbox window manager, so every run meets a
  # desktop with a window manager as well as the bare display.
  if(T_GUI)
    add_test(NAME ${name}.InOneProcess
             COMMAND ${PROJECT_SOURCE_DIR}/tests/support/under-openbox.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name}.InOneProcess PROPERTIES
                         ENVIRONMENT "${_env};PIMBREL_TEST_TIMEOUT=${PIMBREL_WHOLE_PROGRAM_TIMEOUT}"
                         TIMEOUT ${PIMBREL_WHOLE_PROGRAM_TIMEOUT})
  endif()
endfunction()

# pimbrel_test_helpers(NAME SOURCES files... LIBS libs...)
# The helpers of this folder's tests that the tests of other libraries use
# too, as a small library NAME (static; an interface library when they are
# headers only) with this folder on its users' include path: a test program
# that needs them links NAME, and this folder's own program links it in place
# of compiling them.  NAME is test support to the layering check: it may use
# only what every test linking it, directly or not, may.  Call it before
# pimbrel_tests in the folder: that leaves out the helper sources known by
# then, and a helper compiled into both would be defined twice.
function(pimbrel_test_helpers name)
  cmake_parse_arguments(H "" "" "SOURCES;LIBS" ${ARGN})
  list(TRANSFORM H_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set(_compiled ${H_SOURCES})
  list(FILTER _compiled INCLUDE REGEX "\\.cpp$")
  if(_compiled)
    add_library(${name} STATIC ${H_SOURCES})
    target_compile_options(${name} PRIVATE ${PIMBREL_WARNING_FLAGS})
    set(_scope PUBLIC)
  else()
    add_library(${name} INTERFACE ${H_SOURCES})
    set(_scope INTERFACE)
  endif()
  target_include_directories(${name} ${_scope} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} ${_scope} ${H_LIBS})
  pimbrel_test_support(${name})
  set_property(DIRECTORY APPEND PROPERTY PIMBREL_TEST_HELPERS ${name})
  set_property(DIRECTORY APPEND PROPERTY PIMBREL_TEST_HELPER_SOURCES ${_compiled})
endfunction()
