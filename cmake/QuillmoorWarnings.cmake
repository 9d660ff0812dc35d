# The warnings every target is built with; QUILLMOOR_WERROR makes them errors.
add_compile_options(
  -Wall -Wextra -Wshadow -Wno-unused-parameter
  $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>)
if(QUILLMOOR_WERROR)
  add_compile_options(-Werror)
endif()
