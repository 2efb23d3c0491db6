# Links every object of a layer's static library into a small program together with only the
# layers below it, so that a call from the layer into a layer above it (declared without the
# include the layer check would catch) leaves an undefined symbol and fails the build.
function(menagerie_layer_link_check layer)
  set(main ${CMAKE_CURRENT_BINARY_DIR}/layer_link_check_main.cpp)
  if(NOT EXISTS ${main})
    file(WRITE ${main} "int main() { return 0; }\n")
  endif()
  add_executable(${layer}_link_check ${main})
  target_link_libraries(${layer}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
endfunction()
