# Layers the compiler enforces. Includes are written "layer/File.h"; each layer's headers are
# reachable only through that layer's own include root, a folder in the build tree holding one
# symbolic link named after the layer:
#
#   <build>/include-roots/match/match -> <source>/src/match
#
# A library gets its layer's root as a PUBLIC include directory, so whatever links it sees that
# root, and nothing more: an include of a layer the target does not link is not found.
# (A quote include is first looked up beside the including file, so nothing under src/ may use
# "../" or sibling-relative paths; test and tool folders add their own directory.)

set(QUILLMOOR_INCLUDE_ROOTS "${CMAKE_BINARY_DIR}/include-roots")

# The include root of layer (a folder of src/), made on first use.
function(quillmoor_layer_root layer out)
  set(source "${PROJECT_SOURCE_DIR}/src/${layer}")
  if(NOT IS_DIRECTORY "${source}")
    message(FATAL_ERROR "No layer ${layer}: ${source} is not a folder")
  endif()
  set(root "${QUILLMOOR_INCLUDE_ROOTS}/${layer}")
  file(MAKE_DIRECTORY "${root}")
  # Made again each configure (an existing link is replaced), so a moved source tree never
  # leaves a stale one.
  file(CREATE_LINK "${source}" "${root}/${layer}" SYMBOLIC)
  set(${out} "${root}" PARENT_SCOPE)
endfunction()

# Puts target in layer: it and everything that links it see the layer's headers.
function(quillmoor_layer target layer)
  quillmoor_layer_root(${layer} root)
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
