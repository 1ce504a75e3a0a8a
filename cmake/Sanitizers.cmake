# ASan + UBSan, linked PRIVATE by every target when VELDORA_SANITIZE is on.
add_library(veldora_sanitizers INTERFACE)
if(VELDORA_SANITIZE)
  set(_veldora_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_compile_options(veldora_sanitizers INTERFACE ${_veldora_san})
  target_link_options(veldora_sanitizers INTERFACE ${_veldora_san})
endif()

# Every library and executable of the project links both option targets through this.
function(veldora_target_options target)
  target_link_libraries(${target} PRIVATE veldora_warnings veldora_sanitizers)
endfunction()
