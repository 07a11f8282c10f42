# Turns a designer form into the same form in plain Qt and runs uic on it:
# every custom class becomes the Qt class it extends, the form's class is
# renamed Plain<class> so that both kinds of generated forms can live in one
# program, and the custom-widget list is dropped.
#   cmake -DFORM=<in.ui> -DPLAIN=<out.ui> -DHEADER=<ui_Plain*.h> -DUIC=<uic> -P PlainForm.cmake
file(READ "${FORM}" ui)
# Entities such as "&lt;" hold semicolons, which would split CMake's lists.
string(REPLACE ";" "@semicolon@" ui "${ui}")
string(REGEX MATCHALL
       "<customwidget>[ \t\r\n]*<class>[^<]*</class>[ \t\r\n]*<extends>[^<]*</extends>"
       entries "${ui}")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE ".*<class>([^<]*)</class>.*" "\\1" custom "${entry}")
  string(REGEX REPLACE ".*<extends>([^<]*)</extends>.*" "\\1" base "${entry}")
  string(REPLACE "class=\"${custom}\"" "class=\"${base}\"" ui "${ui}")
endforeach()
string(REGEX REPLACE "<customwidgets>.*</customwidgets>" "" ui "${ui}")
string(REGEX REPLACE "<class>([^<]*)</class>" "<class>Plain\\1</class>" ui "${ui}")
if(ui MATCHES "<customwidget>")
  message(FATAL_ERROR "${FORM}: a custom class is left")
endif()
string(REPLACE "@semicolon@" ";" ui "${ui}")
file(WRITE "${PLAIN}" "${ui}")
execute_process(COMMAND "${UIC}" "${PLAIN}" -o "${HEADER}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "uic failed on ${PLAIN}")
endif()
