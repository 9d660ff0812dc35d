# Card sprites over a hand, the result dialog and the play animations on the headless engine.
add_executable(quillmoor_table_pieces_bench ${CMAKE_CURRENT_LIST_DIR}/table_pieces.cpp)
target_link_libraries(quillmoor_table_pieces_bench PRIVATE quillmoor_table benchmark::benchmark)
target_compile_definitions(quillmoor_table_pieces_bench PRIVATE QUILLMOOR_ASSET_DIR="${QUILLMOOR_ASSET_DIR}")
