# Unity batches by folder: the sources of one folder compile in batches of up to `size`, each
# batch one translation unit, so the headers and template code they share are parsed and
# generated once per batch. A source joins the batches of its own folder only, so a new source
# moves no other folder's batches; the sources of a folder keep their file-local names distinct.
function(unity_batches_by_folder target root size)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  get_target_property(_sources ${target} SOURCES)
  foreach(_source IN LISTS _sources)
    if(NOT _source MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${_source}")
      set(_source "${CMAKE_CURRENT_SOURCE_DIR}/${_source}")
    endif()
    file(RELATIVE_PATH _relative "${root}" "${_source}")
    if(_relative MATCHES "^\\.\\.")
      continue()  # generated sources outside the tree compile on their own
    endif()
    get_filename_component(_folder "${_relative}" DIRECTORY)
    string(MAKE_C_IDENTIFIER "${target}_${_folder}" _folder)
    if(NOT DEFINED _count_${_folder})
      set(_count_${_folder} 0)
    endif()
    math(EXPR _batch "${_count_${_folder}} / ${size}")
    math(EXPR _count_${_folder} "${_count_${_folder}} + 1")
    set_source_files_properties("${_source}" TARGET_DIRECTORY ${target}
                                PROPERTIES UNITY_GROUP "${_folder}_${_batch}")
  endforeach()
endfunction()
