# The computer seat's hand analysis over seeded deals in every room.
add_executable(quillmoor_players_bench ${CMAKE_CURRENT_LIST_DIR}/players_analysis.cpp)
target_link_libraries(quillmoor_players_bench PRIVATE quillmoor_players benchmark::benchmark)
