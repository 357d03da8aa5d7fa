# Run at build time: copies the source tree's Resources beside the executable and links the core's
# runtime to the system's node, as an app bundle carries both.
file(MAKE_DIRECTORY "${BUNDLE_DIR}/Resources/core")
if(EXISTS "${SOURCE_DIR}/Resources")
  file(COPY "${SOURCE_DIR}/Resources/" DESTINATION "${BUNDLE_DIR}/Resources")
endif()
file(CREATE_LINK "${NODE}" "${BUNDLE_DIR}/Resources/core/node" SYMBOLIC)
