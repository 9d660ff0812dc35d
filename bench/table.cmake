# The table: whole deals played through the table on the headless engine, the hand's hit test
# and a slide across the hand.
add_executable(quillmoor_table_bench
  ${CMAKE_CURRENT_LIST_DIR}/table_deal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_relayout.cpp
  ${PROJECT_SOURCE_DIR}/tests/table/TableBench.cpp
)
target_include_directories(quillmoor_table_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/table)
target_link_libraries(quillmoor_table_bench PRIVATE quillmoor_table benchmark::benchmark)
target_compile_definitions(quillmoor_table_bench PRIVATE QUILLMOOR_TEST_ASSET_DIR="${QUILLMOOR_ASSET_DIR}")
