# The progress window's word loop through the real modal window and timer,
# paired with bare timer ticks; prints the ratio and the work per tick.
add_executable(wordLoop_bench ${CMAKE_CURRENT_LIST_DIR}/wordLoop_bench.cpp)
target_link_libraries(wordLoop_bench PRIVATE dictionary testing_support)
