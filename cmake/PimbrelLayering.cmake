# The layering check: stops the configuration when a library, or a test of
# one, reaches what its level may not use.
#
# What a level may use
#   A library may use itself and the libraries to its left in
#   PIMBREL_LIBRARY_ORDER; a display-free library (PIMBREL_DISPLAY_FREE_LIBRARIES)
#   only the display-free ones among them, and no GUI toolkit header.
#   tests/<library>/ is at its library's level: its sources, and the test
#   helpers they include from other tests/<library>/ folders, may use what that
#   library may (a helper of a higher library's tests is out of reach).  A test
#   support library (tests/support, a tests folder's helpers that other tests
#   use, the fuzz drivers' support) may use only what every test linking it,
#   directly or through another support library, may, and is display-free when
#   one of them is.
#
# What counts as using
#   - linking, directly or through another target;
#   - including, whatever the spelling: every #include of a file in the tree is
#     resolved the way the compiler finds it (the including file's folder first
#     for a quoted name, then the include folders) and normalised, so
#     "../project/x.h" counts as the project library.  Every library is one
#     folder directly under src/, so a file in a subfolder (src/speech/gui/x.h)
#     is refused rather than counted as its parent's.
#
# GUI toolkit headers
#   Display-free code may include only the toolkit headers of its base and xml
#   libraries.  Which library a header belongs to is read from the toolkit
#   itself: each class is declared with the export macro of its library
#   (WXDLLIMPEXP_BASE, WXDLLIMPEXP_CORE, ...).  A wx header is a GUI header when
#   - read the way the toolkit's console build reads it (wxUSE_GUI=0), it, or
#     a header it includes, declares a class exported by a GUI library (core,
#     adv, html, aui, richtext, propgrid, xrc, qa, gl, media, stc, webview,
#     ribbon): wx/window.h, wx/image.h, wx/bitmap.h, wx/colour.h, ...; or
#   - its own text declares classes of a GUI library and nothing of base or
#     xml, which the console build merely leaves out: wx/bookctrl.h, ...
#   Headers with a console part (wx/app.h, wx/event.h, wx/utils.h) stay usable;
#   their GUI parts live in the GUI libraries, which display-free libraries and
#   their tests do not link.  So do the few header-only GUI templates that name
#   no library (wx/windowptr.h, wx/simplebook.h): using one needs the core
#   library, and a display-free test then fails to link.  The answers are kept
#   in the cache, so a header is read once per build folder.  GTK, GDK and X11
#   headers are GUI headers too, and GTK's own library (PkgConfig::GTK3, which
#   the app library links for calls the toolkit does not offer) is a GUI
#   library as the toolkit's GUI set (wx::gui) is.

set(PIMBREL_WX_GUI_EXPORTS CORE ADV QA HTML GL XRC AUI PROPGRID RIBBON RICHTEXT MEDIA STC WEBVIEW)
set(PIMBREL_WX_BASE_EXPORTS BASE NET XML)
set(PIMBREL_GUI_SYSTEM_HEADERS "^(gtk|gdk|X11)/")
set(PIMBREL_GUI_LINK_TARGETS wx::gui wx_gui PkgConfig::GTK3)

# pimbrel_test_level(TARGET LIBRARY): TARGET is a test of LIBRARY.
function(pimbrel_test_level target library)
  if(NOT library IN_LIST PIMBREL_LIBRARY_ORDER)
    message(FATAL_ERROR "Layering: ${target} tests ${library}, which is not a library (${PIMBREL_LIBRARY_ORDER})")
  endif()
  set_property(TARGET ${target} PROPERTY PIMBREL_TEST_LEVEL ${library})
  set_property(GLOBAL APPEND PROPERTY PIMBREL_TEST_TARGETS ${target})
endfunction()

# pimbrel_test_support(TARGET): TARGET helps the tests that link it.
function(pimbrel_test_support target)
  set_property(GLOBAL APPEND PROPERTY PIMBREL_TEST_SUPPORT_TARGETS ${target})
endfunction()

# Each fault once, however many targets reach it.
function(_pimbrel_layering_error text)
  cmake_parse_arguments(E "" "ONCE" "" ${ARGN})
  if(E_ONCE)
    get_property(_reported GLOBAL PROPERTY PIMBREL_LAYERING_REPORTED)
    if(E_ONCE IN_LIST _reported)
      return()
    endif()
    set_property(GLOBAL APPEND PROPERTY PIMBREL_LAYERING_REPORTED "${E_ONCE}")
  endif()
  message(SEND_ERROR "Layering: ${text}")
endfunction()

function(_pimbrel_relative path out)
  file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${path})
  set(${out} ${_rel} PARENT_SCOPE)
endfunction()

# The libraries a library's level may use, itself included.
function(_pimbrel_allowed_libraries level out)
  list(FIND PIMBREL_LIBRARY_ORDER ${level} _rank)
  set(_allowed)
  set(_index 0)
  foreach(_lib ${PIMBREL_LIBRARY_ORDER})
    if(_index GREATER _rank)
      break()
    endif()
    if(_lib STREQUAL level OR NOT level IN_LIST PIMBREL_DISPLAY_FREE_LIBRARIES
       OR _lib IN_LIST PIMBREL_DISPLAY_FREE_LIBRARIES)
      list(APPEND _allowed ${_lib})
    endif()
    math(EXPR _index "${_index} + 1")
  endforeach()
  set(${out} ${_allowed} PARENT_SCOPE)
endfunction()

# Where a file of the tree sits: KIND is "src" (LIBRARY set), "tests" (a
# library's tests, LIBRARY set), "support" (another tests/ folder), "misplaced"
# (in src/ but not directly in a library folder) or "outside".
function(_pimbrel_place path kind_out library_out)
  set(_kind outside)
  set(_library "")
  foreach(_root src tests)
    string(FIND "${path}" "${PROJECT_SOURCE_DIR}/${_root}/" _at)
    if(NOT _at EQUAL 0)
      continue()
    endif()
    file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/${_root} ${path})
    string(REPLACE "/" ";" _parts "${_rel}")
    list(LENGTH _parts _depth)
    list(GET _parts 0 _first)
    if(_root STREQUAL "src")
      if(_depth EQUAL 2 AND _first IN_LIST PIMBREL_LIBRARY_ORDER)
        set(_kind src)
        set(_library ${_first})
      else()
        set(_kind misplaced)
      endif()
    elseif(_depth GREATER 1 AND _first IN_LIST PIMBREL_LIBRARY_ORDER)
      set(_kind tests)
      set(_library ${_first})
    else()
      set(_kind support)
    endif()
  endforeach()
  set(${kind_out} ${_kind} PARENT_SCOPE)
  set(${library_out} "${_library}" PARENT_SCOPE)
endfunction()

# The file an include names, found as the compiler finds it; empty when it is
# not in the tree (a system or toolkit header).
function(_pimbrel_resolve_include includer delimiter name search out)
  set(_dirs ${search})
  if(delimiter STREQUAL "\"")
    get_filename_component(_own ${includer} DIRECTORY)
    list(PREPEND _dirs ${_own})
  endif()
  foreach(_dir ${_dirs})
    set(_path "${name}")
    cmake_path(ABSOLUTE_PATH _path BASE_DIRECTORY ${_dir} NORMALIZE)
    if(EXISTS ${_path} AND NOT IS_DIRECTORY ${_path})
      string(FIND "${_path}" "${PROJECT_SOURCE_DIR}/" _at)
      if(_at EQUAL 0)
        set(${out} ${_path} PARENT_SCOPE)
      else()
        set(${out} "" PARENT_SCOPE)
      endif()
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Checks the includes of FILES (and, with FOLLOW, of the test helpers they
# include) against the libraries ALLOWED to WHO.  Toolkit headers included by
# display-free code are queued in the global property PIMBREL_TOOLKIT_QUERIES
# as "header|file|who" for _pimbrel_check_toolkit_headers.
function(_pimbrel_check_includes)
  cmake_parse_arguments(C "FOLLOW;DISPLAY_FREE" "WHO" "ALLOWED;SEARCH;FILES" ${ARGN})
  set(_queue ${C_FILES})
  set(_seen)
  while(_queue)
    list(POP_FRONT _queue _file)
    if(_file IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_file})
    _pimbrel_relative(${_file} _shown)
    file(STRINGS ${_file} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(_line ${_lines})
      if(NOT _line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
        continue()
      endif()
      set(_delimiter "${CMAKE_MATCH_1}")
      set(_name "${CMAKE_MATCH_2}")
      if(_delimiter STREQUAL "<")
        set(_spelled "<${_name}>")
      else()
        set(_spelled "\"${_name}\"")
      endif()
      _pimbrel_resolve_include(${_file} "${_delimiter}" "${_name}" "${C_SEARCH}" _path)
      if(NOT _path)
        if(C_DISPLAY_FREE)
          if(_name MATCHES "^wx/")
            set_property(GLOBAL APPEND PROPERTY PIMBREL_TOOLKIT_QUERIES "${_name}|${_shown}|${C_WHO}")
          elseif(_name MATCHES "${PIMBREL_GUI_SYSTEM_HEADERS}")
            _pimbrel_layering_error("${_shown} includes ${_spelled}, a header of the display's toolkit, but ${C_WHO} must run without a display"
                                    ONCE "${_file}|${_name}")
          endif()
        endif()
        continue()
      endif()
      _pimbrel_place(${_path} _kind _library)
      _pimbrel_relative(${_path} _target)
      if(_kind STREQUAL "misplaced")
        _pimbrel_layering_error("${_shown} includes ${_spelled} (${_target}), which is in no library: every library is one folder directly under src/"
                                ONCE "${_file}|${_name}")
      elseif(_kind STREQUAL "src" OR _kind STREQUAL "tests")
        if(NOT _library IN_LIST C_ALLOWED)
          string(REPLACE ";" ", " _may "${C_ALLOWED}")
          _pimbrel_layering_error("${_shown} includes ${_spelled} (${_target}, of the library ${_library}), but ${C_WHO} may use only: ${_may}"
                                  ONCE "${_file}|${_name}")
        elseif(_kind STREQUAL "tests" AND NOT C_FOLLOW)
          _pimbrel_layering_error("${_shown} includes ${_spelled} (${_target}), a test file"
                                  ONCE "${_file}|${_name}")
        elseif(_kind STREQUAL "tests")
          list(APPEND _queue ${_path})
        endif()
      elseif(_kind STREQUAL "support")
        if(C_FOLLOW)
          list(APPEND _queue ${_path})
        else()
          _pimbrel_layering_error("${_shown} includes ${_spelled} (${_target}), a test file"
                                  ONCE "${_file}|${_name}")
        endif()
      endif()
    endforeach()
  endwhile()
endfunction()

# Every library, test and test support target that TARGET links, directly or
# through another target.  With a third argument, that variable receives the
# names linked on the way that are neither a target, a file nor a flag: the
# linker would look for a system library of that name, while every library
# we link by name is a target, so such a name is one of ours that this
# configuration does not define (the fuzz build, without the tests, defines
# none of the tests' support).  A system library is therefore linked through
# an imported target (find_package, pkg_check_modules IMPORTED_TARGET) or
# "-l" and never by its bare name, which this check would take for ours.
function(_pimbrel_link_closure target out)
  get_target_property(_type ${target} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(_queue ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(_queue ${target} LINK_LIBRARIES)
  endif()
  if(NOT _queue)
    set(_queue)
  endif()
  set(_seen)
  set(_unknown)
  while(_queue)
    list(POP_FRONT _queue _dep)
    # A static library's private links reach its users as link-only ones.
    if(_dep MATCHES "^\\$<LINK_ONLY:([^>]+)>$")
      set(_dep ${CMAKE_MATCH_1})
    endif()
    if(NOT TARGET ${_dep} AND NOT _dep MATCHES "^(-|\\$<)|/|::" AND NOT _dep MATCHES "^(debug|optimized|general)$")
      list(APPEND _unknown ${_dep})
    endif()
    if(_dep IN_LIST _seen OR NOT TARGET ${_dep})
      continue()
    endif()
    list(APPEND _seen ${_dep})
    get_target_property(_more ${_dep} INTERFACE_LINK_LIBRARIES)
    if(_more)
      list(APPEND _queue ${_more})
    endif()
  endwhile()
  set(${out} ${_seen} PARENT_SCOPE)
  if(ARGC GREATER 2)
    list(REMOVE_DUPLICATES _unknown)
    set(${ARGV2} ${_unknown} PARENT_SCOPE)
  endif()
endfunction()

function(_pimbrel_check_links target who allowed display_free)
  _pimbrel_link_closure(${target} _deps _unknown)
  foreach(_name ${_unknown})
    _pimbrel_layering_error("${target} links ${_name} (itself or through a library it links), which is not a target of this configuration (PIMBREL_BUILD_TESTS=${PIMBREL_BUILD_TESTS}, PIMBREL_FUZZ=${PIMBREL_FUZZ}): the linker would look for a system library of that name"
                            ONCE "${_name}")
  endforeach()
  string(REPLACE ";" ", " _may "${allowed}")
  foreach(_dep ${_deps})
    if(_dep IN_LIST PIMBREL_LIBRARY_ORDER AND NOT _dep IN_LIST allowed)
      _pimbrel_layering_error("${target} links ${_dep}, but ${who} may use only: ${_may}")
    endif()
    if(display_free AND _dep IN_LIST PIMBREL_GUI_LINK_TARGETS)
      _pimbrel_layering_error("${target} links the GUI toolkit (${_dep}), but ${who} must run without a display")
    endif()
  endforeach()
endfunction()

# Answers, for each wx header in HEADERS not yet known, whether it is a GUI
# header (see the top of this file), and keeps the answers in the cache as
# PIMBREL_WX_HEADER_<name>: empty for a base header, else the reason.
function(_pimbrel_classify_toolkit_headers headers)
  # The answers hold for one compiler and one toolkit.
  set(_key "${CMAKE_CXX_COMPILER};${WX_BASE_CXXFLAGS}")
  if(NOT "${_key}" STREQUAL "${PIMBREL_WX_HEADER_KEY}")
    get_cmake_property(_cached CACHE_VARIABLES)
    foreach(_var ${_cached})
      if(_var MATCHES "^PIMBREL_WX_HEADER_")
        unset(${_var} CACHE)
      endif()
    endforeach()
    set(PIMBREL_WX_HEADER_KEY "${_key}" CACHE INTERNAL "")
  endif()
  set(_work ${CMAKE_BINARY_DIR}/layering)
  set(_prelude ${_work}/exports.h)
  if(NOT EXISTS ${_prelude})
    # Every export macro becomes a marker naming its library; forward
    # declarations, which need no library, become nothing.
    set(_text "#include <wx/defs.h>\n")
    foreach(_lib ${PIMBREL_WX_GUI_EXPORTS} ${PIMBREL_WX_BASE_EXPORTS})
      string(APPEND _text
          "#undef WXDLLIMPEXP_${_lib}\n#define WXDLLIMPEXP_${_lib} pimbrel_exported_by_${_lib}\n"
          "#undef WXDLLIMPEXP_FWD_${_lib}\n#define WXDLLIMPEXP_FWD_${_lib}\n"
          "#undef WXDLLIMPEXP_DATA_${_lib}\n#define WXDLLIMPEXP_DATA_${_lib}(type) pimbrel_exported_by_${_lib} type\n")
    endforeach()
    file(WRITE ${_prelude} "${_text}")
  endif()
  # The headers not known yet, each read by a preprocessor of its own; all
  # of them run at once (one execute_process runs its commands together).
  set(_pending)
  set(_commands)
  foreach(_header ${headers})
    string(MAKE_C_IDENTIFIER "${_header}" _id)
    if(DEFINED PIMBREL_WX_HEADER_${_id} OR _id IN_LIST _pending)
      continue()
    endif()
    list(APPEND _pending ${_id})
    set(_header_${_id} ${_header})
    file(WRITE ${_work}/${_id}.cpp "#include \"${_prelude}\"\n#include <${_header}>\n")
    list(APPEND _commands COMMAND ${CMAKE_CXX_COMPILER} -std=c++17 ${WX_BASE_CXXFLAGS} -DwxUSE_GUI=0
         -E -P ${_work}/${_id}.cpp -o ${_work}/${_id}.i)
  endforeach()
  if(NOT _pending)
    return()
  endif()
  execute_process(${_commands} RESULTS_VARIABLE _results OUTPUT_QUIET ERROR_QUIET)
  set(_include_dirs)
  foreach(_flag ${WX_BASE_CXXFLAGS})
    if(_flag MATCHES "^-I(.+)")
      list(APPEND _include_dirs ${CMAKE_MATCH_1})
    endif()
  endforeach()
  string(REPLACE ";" "|" _gui "${PIMBREL_WX_GUI_EXPORTS}")
  string(REPLACE ";" "|" _base "${PIMBREL_WX_BASE_EXPORTS}")
  set(_index 0)
  foreach(_id ${_pending})
    set(_header ${_header_${_id}})
    list(GET _results ${_index} _result)
    math(EXPR _index "${_index} + 1")
    set(_reason "")
    if(NOT _result EQUAL 0)
      set(_reason "it cannot be read without the GUI")
    else()
      file(STRINGS ${_work}/${_id}.i _classes REGEX "(class|struct) pimbrel_exported_by_(${_gui}) [A-Za-z_0-9]+")
      if(_classes)
        # Named by the class the header is named after where there is one.
        get_filename_component(_stem ${_header} NAME_WE)
        list(GET _classes 0 _shown)
        foreach(_class ${_classes})
          string(TOLOWER "${_class}" _lower)
          if(_lower MATCHES "pimbrel_exported_by_[a-z]+ wx${_stem}(base)?([^a-z_0-9]|$)")
            set(_shown "${_class}")
            break()
          endif()
        endforeach()
        string(REGEX MATCH "pimbrel_exported_by_([A-Z]+) ([A-Za-z_0-9]+)" _match "${_shown}")
        string(TOLOWER "${CMAKE_MATCH_1}" _lib)
        set(_reason "it declares ${CMAKE_MATCH_2} of the toolkit's ${_lib} library")
      else()
        # Its own declarations, which the console build may have left out.
        find_file(_file ${_header} PATHS ${_include_dirs} NO_DEFAULT_PATH NO_CACHE)
        if(_file)
          file(STRINGS ${_file} _own_gui
               REGEX "(class|struct)[ \t]+WXDLLIMPEXP_(${_gui})[ \t]+[A-Za-z_]" LIMIT_COUNT 1)
          file(STRINGS ${_file} _own_base REGEX "WXDLLIMPEXP_(DATA_)?(${_base})([^A-Z_]|$)" LIMIT_COUNT 1)
          if(_own_gui AND NOT _own_base AND _own_gui MATCHES "WXDLLIMPEXP_([A-Z]+)[ \t]+([A-Za-z_0-9]+)")
            string(TOLOWER "${CMAKE_MATCH_1}" _lib)
            set(_reason "it declares ${CMAKE_MATCH_2} of the toolkit's ${_lib} library")
          endif()
        endif()
      endif()
    endif()
    set(PIMBREL_WX_HEADER_${_id} "${_reason}" CACHE INTERNAL "")
    file(REMOVE ${_work}/${_id}.i)
  endforeach()
endfunction()

# Reports the GUI headers among the queued toolkit includes of display-free code.
function(_pimbrel_check_toolkit_headers)
  get_property(_queries GLOBAL PROPERTY PIMBREL_TOOLKIT_QUERIES)
  set_property(GLOBAL PROPERTY PIMBREL_TOOLKIT_QUERIES "")
  set(_headers)
  foreach(_query ${_queries})
    string(REPLACE "|" ";" _parts "${_query}")
    list(GET _parts 0 _header)
    list(APPEND _headers ${_header})
  endforeach()
  list(REMOVE_DUPLICATES _headers)
  _pimbrel_classify_toolkit_headers("${_headers}")
  foreach(_query ${_queries})
    string(REPLACE "|" ";" _parts "${_query}")
    list(GET _parts 0 _header)
    list(GET _parts 1 _file)
    list(GET _parts 2 _who)
    string(MAKE_C_IDENTIFIER "${_header}" _id)
    if(PIMBREL_WX_HEADER_${_id})
      _pimbrel_layering_error("${_file} includes <${_header}>, a GUI header (${PIMBREL_WX_HEADER_${_id}}), but ${_who} must run without a display"
                              ONCE "${_file}|${_header}")
    endif()
  endforeach()
endfunction()

# Checks every library of PIMBREL_LIBRARY_ORDER: its folder, its links and
# the includes of its sources.
function(pimbrel_check_layering)
  file(GLOB _entries LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/src/*)
  foreach(_entry ${_entries})
    if(NOT IS_DIRECTORY ${_entry})
      continue()
    endif()
    get_filename_component(_name ${_entry} NAME)
    if(NOT _name IN_LIST PIMBREL_LIBRARY_ORDER)
      _pimbrel_layering_error("src/${_name} is not a library of PIMBREL_LIBRARY_ORDER (${PIMBREL_LIBRARY_ORDER})")
      continue()
    endif()
    file(GLOB _inside LIST_DIRECTORIES true ${_entry}/*)
    foreach(_sub ${_inside})
      if(IS_DIRECTORY ${_sub})
        _pimbrel_relative(${_sub} _shown)
        _pimbrel_layering_error("${_shown} is a folder inside the library ${_name}: every library is one folder, and a part of one that needs other libraries is a library of its own")
      endif()
    endforeach()
  endforeach()
  foreach(_lib ${PIMBREL_LIBRARY_ORDER})
    if(NOT TARGET ${_lib})
      continue()
    endif()
    _pimbrel_allowed_libraries(${_lib} _allowed)
    set(_free FALSE)
    if(_lib IN_LIST PIMBREL_DISPLAY_FREE_LIBRARIES)
      set(_free TRUE)
    endif()
    _pimbrel_check_links(${_lib} "the library ${_lib}" "${_allowed}" ${_free})
    file(GLOB _files ${PROJECT_SOURCE_DIR}/src/${_lib}/*.h ${PROJECT_SOURCE_DIR}/src/${_lib}/*.cpp)
    set(_options)
    if(_free)
      set(_options DISPLAY_FREE)
    endif()
    _pimbrel_check_includes(${_options} WHO "the library ${_lib}" ALLOWED ${_allowed}
                            SEARCH ${PROJECT_SOURCE_DIR}/src FILES ${_files})
  endforeach()
  _pimbrel_check_toolkit_headers()
endfunction()

# Checks every registered test and test support target against its level.
function(pimbrel_check_test_layering)
  get_property(_tests GLOBAL PROPERTY PIMBREL_TEST_TARGETS)
  get_property(_supports GLOBAL PROPERTY PIMBREL_TEST_SUPPORT_TARGETS)
  set(_checks)
  foreach(_test ${_tests})
    get_target_property(_level ${_test} PIMBREL_TEST_LEVEL)
    _pimbrel_allowed_libraries(${_level} _allowed_${_test})
    set(_free_${_test} FALSE)
    if(_level IN_LIST PIMBREL_DISPLAY_FREE_LIBRARIES)
      set(_free_${_test} TRUE)
    endif()
    set(_who_${_test} "the tests of ${_level}")
    list(APPEND _checks ${_test})
  endforeach()
  # A support target may use what every test linking it may.
  foreach(_support ${_supports})
    set(_users)
    set(_allowed ${PIMBREL_LIBRARY_ORDER})
    set(_free FALSE)
    foreach(_test ${_tests})
      if(NOT DEFINED _closure_${_test})
        _pimbrel_link_closure(${_test} _closure_${_test})
      endif()
      if(NOT _support IN_LIST _closure_${_test})
        continue()
      endif()
      list(APPEND _users ${_test})
      set(_common)
      foreach(_lib ${_allowed})
        if(_lib IN_LIST _allowed_${_test})
          list(APPEND _common ${_lib})
        endif()
      endforeach()
      set(_allowed ${_common})
      if(_free_${_test})
        set(_free TRUE)
      endif()
    endforeach()
    if(NOT _users)
      continue()
    endif()
    set(_allowed_${_support} ${_allowed})
    set(_free_${_support} ${_free})
    string(REPLACE ";" ", " _users "${_users}")
    set(_who_${_support} "${_support}, which ${_users} link,")
    # Before the tests: a fault of a support target is reported as its own,
    # not as that of the first test that links it.
    list(PREPEND _checks ${_support})
  endforeach()

  foreach(_target ${_checks})
    _pimbrel_check_links(${_target} "${_who_${_target}}" "${_allowed_${_target}}" ${_free_${_target}})
    # The include folders its compiler gets: its own and those its links
    # give, directly or through another target.
    get_target_property(_search ${_target} INCLUDE_DIRECTORIES)
    if(NOT _search)
      set(_search)
    endif()
    if(NOT DEFINED _closure_${_target})
      _pimbrel_link_closure(${_target} _closure_${_target})
    endif()
    foreach(_link ${_closure_${_target}})
      if(TARGET ${_link})
        get_target_property(_more ${_link} INTERFACE_INCLUDE_DIRECTORIES)
        if(_more)
          list(APPEND _search ${_more})
        endif()
      endif()
    endforeach()
    list(FILTER _search EXCLUDE REGEX "\\$<")
    list(REMOVE_DUPLICATES _search)
    get_target_property(_sources ${_target} SOURCES)
    get_target_property(_dir ${_target} SOURCE_DIR)
    set(_files)
    foreach(_source ${_sources})
      if(_source MATCHES "\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH _source BASE_DIRECTORY ${_dir} NORMALIZE)
      if(EXISTS ${_source})
        list(APPEND _files ${_source})
      endif()
    endforeach()
    set(_options FOLLOW)
    if(_free_${_target})
      list(APPEND _options DISPLAY_FREE)
    endif()
    _pimbrel_check_includes(${_options} WHO "${_who_${_target}}" ALLOWED ${_allowed_${_target}}
                            SEARCH ${_search} FILES ${_files})
  endforeach()
  _pimbrel_check_toolkit_headers()
endfunction()
