# Process figures of the quillmoor program beside aisleriot in the same X display (run under
# Xvfb): start to the first home frame and to a mapped window, CPU while the home screen
# animates and while the table waits for the player, resident memory after a deal.
#   xvfb-run -a -s "-screen 0 1280x720x24" <build>/bin/quillmoor_bench_app_process
find_package(X11 REQUIRED)
add_executable(quillmoor_bench_app_process ${CMAKE_CURRENT_LIST_DIR}/app_process.cpp)
target_link_libraries(quillmoor_bench_app_process PRIVATE benchmark::benchmark ${X11_LIBRARIES})
target_include_directories(quillmoor_bench_app_process PRIVATE ${X11_INCLUDE_DIR})
target_compile_definitions(quillmoor_bench_app_process PRIVATE
  QUILLMOOR_PROGRAM_PATH="$<TARGET_FILE:quillmoor>")
add_dependencies(quillmoor_bench_app_process quillmoor)
