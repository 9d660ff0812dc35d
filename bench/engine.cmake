# Engine benchmarks: the SDL backend's frame time, and the engine demo's process figures
# (start-up, idle and moving CPU, memory). Run under Xvfb:
#   xvfb-run -s "-screen 0 1280x720x24" <build>/bin/quillmoor_bench_engine_frame
find_package(SDL2 CONFIG REQUIRED)
add_executable(quillmoor_bench_engine_frame ${CMAKE_CURRENT_LIST_DIR}/engine_frame.cpp)
target_link_libraries(quillmoor_bench_engine_frame PRIVATE quillmoor_engine_sdl SDL2::SDL2 benchmark::benchmark)
target_compile_definitions(quillmoor_bench_engine_frame PRIVATE QUILLMOOR_BENCH_ASSET_DIR="${QUILLMOOR_ASSET_DIR}")
# Text of a first screen from a fresh font library (measure, then draw at the window's scale).
add_executable(quillmoor_bench_engine_text ${CMAKE_CURRENT_LIST_DIR}/engine_text.cpp)
target_link_libraries(quillmoor_bench_engine_text PRIVATE quillmoor_engine_sdl SDL2::SDL2 benchmark::benchmark)
target_compile_definitions(quillmoor_bench_engine_text PRIVATE QUILLMOOR_BENCH_ASSET_DIR="${QUILLMOOR_ASSET_DIR}")
add_executable(quillmoor_bench_engine_process ${CMAKE_CURRENT_LIST_DIR}/engine_process.cpp)
target_link_libraries(quillmoor_bench_engine_process PRIVATE benchmark::benchmark)
target_compile_definitions(quillmoor_bench_engine_process PRIVATE
  QUILLMOOR_DEMO_PATH="$<TARGET_FILE:quillmoor-engine-demo>")
add_dependencies(quillmoor_bench_engine_process quillmoor-engine-demo)
