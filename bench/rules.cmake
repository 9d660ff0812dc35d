# Recognition of leads and answers over a fixed corpus of selections in every room.
add_executable(quillmoor_bench_rules ${CMAKE_CURRENT_LIST_DIR}/rules_recognition.cpp)
target_link_libraries(quillmoor_bench_rules PRIVATE quillmoor_rules benchmark::benchmark)
