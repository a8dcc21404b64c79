# The program's libraries, lowest first.  A library may include and link only
# the libraries to its left; foundation, model, epub and speech use the
# toolkit's base and xml libraries only, so they never need a display, and use
# only each other.  The speech library's windows (its preference pages and
# audio dialogs) are a library of their own, speechgui.  PimbrelLayering.cmake
# holds the check of these rules, for the libraries and for their tests.
set(PIMBREL_LIBRARY_ORDER foundation widgets model epub cover imaging preferences speech speechgui project app)
set(PIMBREL_DISPLAY_FREE_LIBRARIES foundation model epub speech)

# The warnings every target of ours is built with, the tests and tools too.
# Beyond -Wall -Wextra: a name that hides another (a local over a member or a
# global, a function over a virtual of the toolkit's), a condition or logical
# operand repeated, and a pointer that may be null where it is used.
set(PIMBREL_WARNING_FLAGS -Wall -Wextra -Wshadow -Woverloaded-virtual -Wnull-dereference)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND PIMBREL_WARNING_FLAGS -Wduplicated-cond -Wlogical-op)
endif()

# pimbrel_library(NAME [GUI] DEPENDS libs... [EXCLUDE files...])
# Builds one static library from every .cpp in the calling folder (not
# subfolders) but the EXCLUDE ones, which the folder builds otherwise.
# Headers are included as "<folder>/<file>.h" relative to src/.
function(pimbrel_library name)
  cmake_parse_arguments(L "GUI" "" "DEPENDS;EXCLUDE" ${ARGN})
  list(FIND PIMBREL_LIBRARY_ORDER ${name} _rank)
  if(_rank LESS 0)
    message(FATAL_ERROR "Library ${name} is not in PIMBREL_LIBRARY_ORDER")
  endif()
  if(L_GUI AND ${name} IN_LIST PIMBREL_DISPLAY_FREE_LIBRARIES)
    message(FATAL_ERROR "Library ${name} must not use the GUI toolkit")
  endif()
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB _headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(TRANSFORM L_EXCLUDE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  list(REMOVE_ITEM _sources ${L_EXCLUDE})
  if(NOT _sources)
    message(FATAL_ERROR "Library ${name} has no sources in ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  add_library(${name} STATIC ${_sources} ${_headers})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${PIMBREL_WARNING_FLAGS})
  if(L_GUI)
    target_link_libraries(${name} PUBLIC wx::gui)
  else()
    target_link_libraries(${name} PUBLIC wx::base)
  endif()
  if(L_DEPENDS)
    target_link_libraries(${name} PUBLIC ${L_DEPENDS})
  endif()
endfunction()

include(PimbrelLayering)
