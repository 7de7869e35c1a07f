# Run by CPack's External generator once it has installed each component
# into a folder of its own: pack.sh packs them, and CPack copies what it made
# to the output folder.
set(packed ${CPACK_TOPLEVEL_DIRECTORY}/packed)
file(REMOVE_RECURSE ${packed})
execute_process(COMMAND sh ${CPACK_PACK_SCRIPT} ${CPACK_PACK_CONF} ${CPACK_TEMPORARY_DIRECTORY} ${packed}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "pack.sh failed")
endif()
file(GLOB CPACK_EXTERNAL_BUILT_PACKAGES ${packed}/*)
