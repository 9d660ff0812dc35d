# Turn loop, judge thread and scoring: the hot paths of the match layer.
add_executable(quillmoor_match_bench ${CMAKE_CURRENT_LIST_DIR}/match_turnloop.cpp)
target_link_libraries(quillmoor_match_bench PRIVATE quillmoor_match benchmark::benchmark)
