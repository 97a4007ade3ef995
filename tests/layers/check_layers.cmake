# The layering guard: every `#include "<folder>/..."` under src/ must name a folder of a lower
# layer than its own, or its own. Layers: base 0, platform 1, bridge 2, shell 3, each
# subsystem 4, app 5. A subsystem may include another subsystem only as the list below allows,
# and base includes nothing of Qt. Run as: cmake -DSRC=<path of src> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)

# Subsystem -> subsystem includes that are allowed, each for the logic the two truly share.
set(allowed
  # The recording switch of the clipboard history is kept in the UI state file...
  "clipboard>uistate"
  # ...and so are the ball's place and whether it is collapsed.
  "windows>uistate"
  # The clipboard rewrite of the instant tools applies the text operations.
  "clipboard>textops"
  # A press of a bound hotkey runs the clipboard rewrite on the history's state...
  "hotkeys>clipboard"
  # ...with a tool of the text operations.
  "hotkeys>textops"
  # The text operations on files are the instant tools' operations.
  "files>textops"
)

if(NOT SRC OR NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "check_layers: pass -DSRC=<the src folder>")
endif()

function(rank_of folder out)
  if(folder STREQUAL "base")
    set(${out} 0 PARENT_SCOPE)
  elseif(folder STREQUAL "platform")
    set(${out} 1 PARENT_SCOPE)
  elseif(folder STREQUAL "bridge")
    set(${out} 2 PARENT_SCOPE)
  elseif(folder STREQUAL "shell")
    set(${out} 3 PARENT_SCOPE)
  elseif(folder STREQUAL "app")
    set(${out} 5 PARENT_SCOPE)
  else()
    set(${out} 4 PARENT_SCOPE)
  endif()
endfunction()

set(problems "")
set(used "")
file(GLOB_RECURSE sources RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.hpp" "${SRC}/*.cpp" "${SRC}/*.in")
list(SORT sources)
foreach(file IN LISTS sources)
  if(NOT file MATCHES "^([^/]+)/")
    continue()
  endif()
  set(me "${CMAKE_MATCH_1}")
  rank_of("${me}" my_rank)
  file(STRINGS "${SRC}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    if(me STREQUAL "base" AND line MATCHES "#[ \t]*include[ \t]*<Q")
      list(APPEND problems "${file}: base includes Qt (${line})")
    endif()
    if(NOT line MATCHES "#[ \t]*include[ \t]*\"([^/\"]+)/")
      continue()
    endif()
    set(other "${CMAKE_MATCH_1}")
    if(other STREQUAL me OR NOT IS_DIRECTORY "${SRC}/${other}")
      continue()
    endif()
    rank_of("${other}" other_rank)
    if(other_rank GREATER my_rank)
      list(APPEND problems "${file}: ${me} includes ${other}/, a higher layer")
    elseif(other_rank EQUAL 4 AND my_rank EQUAL 4)
      if("${me}>${other}" IN_LIST allowed)
        list(APPEND used "${me}>${other}")
      else()
        list(APPEND problems "${file}: subsystem ${me} includes subsystem ${other}/ (not in the allowed list)")
      endif()
    endif()
  endforeach()
endforeach()

# An allowance nothing uses any more is dropped from the list, so the list stays true.
foreach(pair IN LISTS allowed)
  if(NOT pair IN_LIST used)
    list(APPEND problems "the allowed include ${pair} is no longer used: remove it from check_layers.cmake")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Includes that break the layering:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "layering: ${count} files, every include runs down the layers")
