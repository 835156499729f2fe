# Packs one language folder into a zip bundle named after it (no extension).
#   cmake -DSRC=content/bundles/english -DOUT=build/dev/streaming/english -P cmake/bundles.cmake
file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*")
list(SORT files)
get_filename_component(out_dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${out_dir}")
file(REMOVE "${OUT}.tmp")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${OUT}.tmp" --format=zip -- ${files}
                WORKING_DIRECTORY "${SRC}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "bundle ${OUT}: packing failed (${rc})")
endif()
file(RENAME "${OUT}.tmp" "${OUT}")
