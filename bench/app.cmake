# The quillmoor program beside aisleriot and KPat, like with like: fresh HOME per run, two X
# setups of its own Xvfb, interleaved runs pinned to the same cores, medians with least and
# greatest values (see the head of app_process.cpp). Not run by CI; it starts its own X servers:
#   <build>/bin/quillmoor_bench_app_process [--runs 7] [--help]
find_package(X11 REQUIRED)
add_executable(quillmoor_bench_app_process ${CMAKE_CURRENT_LIST_DIR}/app_process.cpp)
target_link_libraries(quillmoor_bench_app_process PRIVATE ${X11_LIBRARIES} ${X11_Xext_LIB})
target_include_directories(quillmoor_bench_app_process PRIVATE ${X11_INCLUDE_DIR})
target_compile_definitions(quillmoor_bench_app_process PRIVATE
  QUILLMOOR_PROGRAM_PATH="$<TARGET_FILE:quillmoor>")
add_dependencies(quillmoor_bench_app_process quillmoor)
