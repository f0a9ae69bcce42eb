# Writes FILE.br (brotli, quality 11) and FILE.gz (gzip -9) beside each file given, again only when the
# file is newer than them: a static host sends the one a browser accepts, compressed once here.
#   include(web_compress.cmake) and compress_beside("FILE;..."), or
#   cmake -DFILES="FILE;..." -P web_compress.cmake
find_program(WEB_BROTLI brotli)
find_program(WEB_GZIP gzip)
if(NOT WEB_BROTLI OR NOT WEB_GZIP)
  message(FATAL_ERROR "brotli or gzip is missing: run scripts/install-deps")
endif()

function(compress_beside files)
  foreach(file ${files})
    if(NOT EXISTS ${file}.br OR ${file} IS_NEWER_THAN ${file}.br)
      execute_process(COMMAND ${WEB_BROTLI} --force --quality=11 --keep --no-copy-stat --output=${file}.br ${file}
        COMMAND_ERROR_IS_FATAL ANY)
    endif()
    if(NOT EXISTS ${file}.gz OR ${file} IS_NEWER_THAN ${file}.gz)
      execute_process(COMMAND ${WEB_GZIP} -9 --no-name --stdout ${file} OUTPUT_FILE ${file}.gz
        COMMAND_ERROR_IS_FATAL ANY)
    endif()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  compress_beside("${FILES}")
endif()
