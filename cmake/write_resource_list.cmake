# Writes the resource list OUTPUT (a .qrc for rcc): every file of FILES (a
# CMake list of absolute paths) under PREFIX, by its file name. Run by the
# build: cmake -DOUTPUT=… -DPREFIX=… -DFILES=… -P write_resource_list.cmake
set(text "<RCC>\n  <qresource prefix=\"${PREFIX}\">\n")
foreach(file IN LISTS FILES)
    get_filename_component(alias "${file}" NAME)
    foreach(name IN ITEMS file alias)
        string(REPLACE "&" "&amp;" ${name} "${${name}}")
        string(REPLACE "<" "&lt;" ${name} "${${name}}")
        string(REPLACE "\"" "&quot;" ${name} "${${name}}")
    endforeach()
    string(APPEND text "    <file alias=\"${alias}\">${file}</file>\n")
endforeach()
string(APPEND text "  </qresource>\n</RCC>\n")
file(WRITE "${OUTPUT}.new" "${text}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
