# Wraps the toolkit's build flags in two INTERFACE targets:
#   wx::base  the non-GUI libraries (base, xml) - no display needed
#   wx::gui   the GUI set on top of wx::base
# FindwxWidgets only gives variables, so ask wx-config directly for each set.
find_program(WX_CONFIG_EXECUTABLE NAMES wx-config REQUIRED)

function(_pimbrel_wx_config out)
  execute_process(COMMAND ${WX_CONFIG_EXECUTABLE} ${ARGN}
                  OUTPUT_VARIABLE _o OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE _r)
  if(NOT _r EQUAL 0)
    message(FATAL_ERROR "wx-config ${ARGN} failed")
  endif()
  separate_arguments(_o UNIX_COMMAND "${_o}")
  set(${out} ${_o} PARENT_SCOPE)
endfunction()

_pimbrel_wx_config(WX_BASE_CXXFLAGS --cxxflags base xml)
_pimbrel_wx_config(WX_BASE_LIBS --libs base xml)
_pimbrel_wx_config(WX_GUI_CXXFLAGS --cxxflags core base html aui xml richtext propgrid)
_pimbrel_wx_config(WX_GUI_LIBS --libs core base html aui xml richtext propgrid)

add_library(wx_base INTERFACE)
target_compile_options(wx_base INTERFACE ${WX_BASE_CXXFLAGS})
target_link_libraries(wx_base INTERFACE ${WX_BASE_LIBS})
add_library(wx::base ALIAS wx_base)

add_library(wx_gui INTERFACE)
target_compile_options(wx_gui INTERFACE ${WX_GUI_CXXFLAGS})
target_link_libraries(wx_gui INTERFACE ${WX_GUI_LIBS} wx_base)
add_library(wx::gui ALIAS wx_gui)

# GTK's own library and headers, for the few calls the toolkit does not
# offer (keeping the help window above the window that asked for it, and
# scroll bars shown for good).  Only GUI libraries may link it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET GLOBAL gtk+-3.0)
