# Screens built but never shown (a scene made ahead, a dialog prepared and dropped): what their
# actions cost the scheduler, on the headless engine with the real assets.
add_executable(quillmoor_bench_unshown_scenes ${CMAKE_CURRENT_LIST_DIR}/unshown_scenes.cpp)
target_link_libraries(quillmoor_bench_unshown_scenes PRIVATE quillmoor_home benchmark::benchmark)
target_compile_definitions(quillmoor_bench_unshown_scenes PRIVATE
  QUILLMOOR_BENCH_ASSET_DIR="${QUILLMOOR_ASSET_DIR}")
