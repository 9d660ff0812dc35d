# Widget benchmarks: rich-text line breaking of a notice body, and a tap on a menu through the
# headless engine's input dispatch.
add_executable(quillmoor_bench_widgets ${CMAKE_CURRENT_LIST_DIR}/widgets_layout.cpp)
target_link_libraries(quillmoor_bench_widgets PRIVATE quillmoor_engine_widgets benchmark::benchmark)
