# Compiles data files into a target: veldora_embed_data(<target> <namespace> <name>=<file> ...)
# generates one source per file that defines `std::string_view <name>()` in <namespace>,
# and one header "<target>_embedded.h" declaring them all. The source is regenerated when
# the file changes.
set(_VELDORA_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_file.cmake)

function(veldora_embed_data target namespace)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/embedded)
  set(header ${out_dir}/${target}_embedded.h)
  set(decls "")
  foreach(pair IN LISTS ARGN)
    string(REPLACE "=" ";" parts "${pair}")
    list(GET parts 0 name)
    list(GET parts 1 file)
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set(source ${out_dir}/${target}_${name}.cpp)
    add_custom_command(
      OUTPUT ${source}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${source} -DNAME=${name}
              -DNAMESPACE=${namespace} -P ${_VELDORA_EMBED_SCRIPT}
      DEPENDS ${file} ${_VELDORA_EMBED_SCRIPT}
      COMMENT "Embedding ${file}"
      VERBATIM)
    target_sources(${target} PRIVATE ${source})
    string(APPEND decls "std::string_view ${name}();\n")
  endforeach()
  file(GENERATE OUTPUT ${header} CONTENT
"#pragma once
#include <string_view>
namespace ${namespace} {
${decls}}  // namespace ${namespace}
")
  target_include_directories(${target} PRIVATE ${out_dir})
endfunction()
