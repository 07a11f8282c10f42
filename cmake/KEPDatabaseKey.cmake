# The database key is a deployment setting: 7 printable ASCII characters.
# Changing it makes existing declaration files unreadable.
set(KEP_DATABASE_KEY "kep2025" CACHE STRING "Key of the declaration database files (7 printable ASCII characters)")
string(LENGTH "${KEP_DATABASE_KEY}" _kep_key_len)
if(NOT _kep_key_len EQUAL 7 OR NOT KEP_DATABASE_KEY MATCHES "^[ -~]+$")
  message(FATAL_ERROR "KEP_DATABASE_KEY must be exactly 7 printable ASCII characters")
endif()
string(REPLACE "\\" "\\\\" KEP_DATABASE_KEY_ESCAPED "${KEP_DATABASE_KEY}")
string(REPLACE "\"" "\\\"" KEP_DATABASE_KEY_ESCAPED "${KEP_DATABASE_KEY_ESCAPED}")
set(KEP_GENERATED_INCLUDE_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/KEPDatabaseKey.h.in ${KEP_GENERATED_INCLUDE_DIR}/KEPDatabaseKey.h @ONLY)
