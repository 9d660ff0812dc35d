# Engine core hot paths on the headless backend: drawing a table-sized scene, stepping the
# actions of a busy screen, a touch through a stack of layers, and a deal's worth of timers.
add_executable(quillmoor_bench_engine_core ${CMAKE_CURRENT_LIST_DIR}/engine_core.cpp)
target_link_libraries(quillmoor_bench_engine_core PRIVATE quillmoor_engine benchmark::benchmark)
