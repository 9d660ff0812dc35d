# One expert decision (lead and follow, early and late in a deal) at the default budget.
add_executable(quillmoor_players_expert_bench ${CMAKE_CURRENT_LIST_DIR}/players_expert.cpp)
target_link_libraries(quillmoor_players_expert_bench PRIVATE quillmoor_players benchmark::benchmark)
