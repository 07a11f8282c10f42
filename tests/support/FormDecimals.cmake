# Writes KEPFormDecimals.cpp into the current binary folder: every field of
# the product's forms (edit/pages/**/*.ui) whose class is one of the
# validated line edits (basecontrols/KEPValidatedLineEdits.h), by its column
# name; the fixtures build one field of each class to ask its decimals. The
# configuration runs again when a form or that header changes.
set(_kep_fields_header ${CMAKE_SOURCE_DIR}/basecontrols/KEPValidatedLineEdits.h)
file(GLOB_RECURSE _kep_forms CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/edit/pages/*.ui)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_kep_forms} ${_kep_fields_header})

file(READ ${_kep_fields_header} _kep_header_text)
string(REGEX MATCHALL "\nclass KEP[A-Za-z0-9_]+ : public KEP" _kep_declared "${_kep_header_text}")
set(_kep_validated_classes "")
foreach(_kep_line IN LISTS _kep_declared)
  string(REGEX REPLACE "\nclass (KEP[A-Za-z0-9_]+) : .*" "\\1" _kep_class "${_kep_line}")
  if(NOT _kep_class STREQUAL "KEPValidatedLineEdit")
    list(APPEND _kep_validated_classes ${_kep_class})
  endif()
endforeach()
if(NOT _kep_validated_classes)
  message(FATAL_ERROR "FormDecimals.cmake: no field class found in ${_kep_fields_header}")
endif()

set(KEP_FORM_FIELDS "")
list(SORT _kep_forms)
foreach(_kep_form IN LISTS _kep_forms)
  file(READ ${_kep_form} _kep_form_text)
  string(REGEX MATCHALL "<widget class=\"KEP[A-Za-z0-9_]+\" name=\"[A-Za-z0-9_]+\""
         _kep_widgets "${_kep_form_text}")
  foreach(_kep_widget IN LISTS _kep_widgets)
    string(REGEX REPLACE "<widget class=\"([A-Za-z0-9_]+)\" name=\"([A-Za-z0-9_]+)\"" "\\1"
           _kep_class "${_kep_widget}")
    string(REGEX REPLACE "<widget class=\"([A-Za-z0-9_]+)\" name=\"([A-Za-z0-9_]+)\"" "\\2"
           _kep_column "${_kep_widget}")
    if(_kep_class IN_LIST _kep_validated_classes)
      string(APPEND KEP_FORM_FIELDS
             "        add(\"${_kep_column}\", decimalsOf<${_kep_class}>());\n")
    endif()
  endforeach()
endforeach()
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/KEPFormDecimals.cpp.in
               ${CMAKE_CURRENT_BINARY_DIR}/KEPFormDecimals.cpp @ONLY)
