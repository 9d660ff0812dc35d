# Home-screen benchmarks on the headless engine with the real assets: building the home scene
# (what every return from a table costs), one animated frame of the home screen with its
# blossoms (also with the caches emptied before each frame, as the game meets it), opening the
# settings dialog, and reading a sign-in run.
add_executable(quillmoor_bench_home ${CMAKE_CURRENT_LIST_DIR}/home_screens.cpp)
target_link_libraries(quillmoor_bench_home PRIVATE quillmoor_home benchmark::benchmark)
target_compile_definitions(quillmoor_bench_home PRIVATE QUILLMOOR_BENCH_ASSET_DIR="${QUILLMOOR_ASSET_DIR}")
