# The conversion's start-up with the generated system.dic (building the
# DictionaryReader) against only reading that file and cutting it into lines.
add_executable(systemDic_bench ${CMAKE_CURRENT_LIST_DIR}/systemDic_bench.cpp)
target_link_libraries(systemDic_bench PRIVATE dictionary testing_support)
add_dependencies(systemDic_bench system_dic)
target_compile_definitions(systemDic_bench PRIVATE KIRANOWA_SYSTEM_DIC="${CMAKE_BINARY_DIR}/data/system.dic")
