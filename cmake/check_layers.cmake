# Refuses an #include of a library that the including library may not use. Run with
# -DSOURCE_DIR=<tree>; ends with an error naming every offending line.
#
# What each library may use is the graph of layers.cmake: a file includes the headers of its
# own folder and of the libraries its folder's list names, nothing else.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

function(layer_of path out)
  if(path MATCHES "^nodelist/userindex/")
    set(${out} userindex PARENT_SCOPE)
  elseif(path MATCHES "^([a-z_]+)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(problems "")
foreach(layer ${pm_layers})
  pm_layer_dir(${layer} dir)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${dir}/*.h ${SOURCE_DIR}/${dir}/*.cpp)
  foreach(file ${files})
    layer_of(${file} from)
    if(NOT from STREQUAL layer)
      # A folder inside this one that is a library of its own (nodelist/userindex/).
      continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(target ${CMAKE_MATCH_1})
        layer_of(${target} to)
        if(to STREQUAL "" OR to STREQUAL from)
          # A header named without its folder resolves beside the including file.
          continue()
        endif()
        if(NOT to IN_LIST pm_uses_${from})
          string(APPEND problems "  ${file}: #include \"${target}\" (${from} may not use ${to})\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes outside the layer graph of cmake/layers.cmake:\n${problems}")
endif()
