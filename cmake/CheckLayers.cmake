# The layer rules, checked on every test run: which folder may include which, and where SDL may
# appear. Run as `cmake -DROOT=<tree> -P CheckLayers.cmake`; every include that breaks a rule is
# named with its file and line, and the run fails. CONTRIBUTING.md draws the same table.
#
# A folder may include itself and the folders listed for it. "Y/..." in a platform file is
# platform/Y; in a game file it is game/Y when that folder exists, platform/Y otherwise.
set(PLATFORM_CORE platform/base platform/io platform/render platform/services platform/scene platform/actions
    platform/core platform/ui)
set(LAYER_platform/base "")
set(LAYER_platform/io platform/base)
set(LAYER_platform/render platform/base platform/io)
set(LAYER_platform/services platform/base platform/io)
set(LAYER_platform/scene platform/base platform/io platform/render)
set(LAYER_platform/actions platform/base platform/io platform/render platform/scene)
set(LAYER_platform/core platform/base platform/io platform/render platform/services platform/scene platform/actions)
set(LAYER_platform/ui ${LAYER_platform/core} platform/core)
set(LAYER_platform/backends platform/base platform/io platform/render platform/services)
# The game sees the platform core, never a backend.
set(LAYER_game/common ${PLATFORM_CORE})
# Up the game: common <- levels <- shop <- shell. A lower folder reaches a higher scene through the
# route table in common/Routes.h, which shell/ fills at start-up.
set(LAYER_game/levels ${PLATFORM_CORE} game/common)
set(LAYER_game/shop ${PLATFORM_CORE} game/common game/levels)
set(LAYER_game/shell ${PLATFORM_CORE} game/common game/levels game/shop)
# Only these may include SDL (the host, outside this check, may too).
set(SDL_ALLOWED platform/backends)

cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P CheckLayers.cmake")
endif()
file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp ${ROOT}/game/*.h
     ${ROOT}/game/*.cpp)
list(SORT sources)
set(broken 0)
foreach(source ${sources})
  string(REGEX MATCH "^[a-z]+/[^/]+" folder "${source}")
  if(folder STREQUAL source)
    continue() # a file beside the folders (none today): no layer of its own
  endif()
  if(NOT DEFINED LAYER_${folder})
    message("${source}: the folder ${folder} has no row in the layer table (cmake/CheckLayers.cmake)")
    math(EXPR broken "${broken} + 1")
    continue()
  endif()
  string(REGEX MATCH "^[a-z]+" tree "${source}")
  file(STRINGS ${ROOT}/${source} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    if(included MATCHES "^SDL" AND NOT folder IN_LIST SDL_ALLOWED)
      message("${source}:${number}: includes ${included}: only ${SDL_ALLOWED} and the host speak SDL")
      math(EXPR broken "${broken} + 1")
      continue()
    endif()
    if(NOT line MATCHES "\"" OR NOT included MATCHES "^([A-Za-z_]+)/")
      continue() # a system header, or a file of the same folder
    endif()
    set(top "${CMAKE_MATCH_1}")
    if(tree STREQUAL "game" AND IS_DIRECTORY ${ROOT}/game/${top})
      set(target game/${top})
    else()
      set(target platform/${top})
    endif()
    if(NOT target STREQUAL folder AND NOT target IN_LIST LAYER_${folder})
      message("${source}:${number}: includes ${included}: ${folder} may not include ${target}")
      math(EXPR broken "${broken} + 1")
    endif()
  endforeach()
endforeach()
if(broken GREATER 0)
  message(FATAL_ERROR "${broken} include(s) break the layer rules")
endif()
list(LENGTH sources checked)
message("layers: ${checked} files keep the layer rules")
