# The computer seats' lead and follow decisions, and whole deals with the human seat on autopilot.
add_executable(quillmoor_players_decisions_bench ${CMAKE_CURRENT_LIST_DIR}/players_decisions.cpp)
target_link_libraries(quillmoor_players_decisions_bench PRIVATE quillmoor_sim_core benchmark::benchmark)
