# Writes the licence notices of the static Qt that the Windows programs carry,
# from the qt_attribution.json files of Debian's qt6-base source: for each
# third-party component that Qt compiles into a Widgets program on Windows,
# its name, version, licence, copyright and licence text.
# Usage: cmake -DSOURCE=<qt6-base source> -DOUTPUT=<notices file> -P qt_notices.cmake
cmake_minimum_required(VERSION 3.25)

# The components built into Qt Core, Gui and Widgets and the windows platform
# plugin with the configure options of scripts/build-windows-qt.
set(bundled
    doubleconversion easing freetype freetype-zlib freetype-bdf freetype-pcf harfbuzz-ng
    libpng md4c md5 pcre2 pcre2-sljit rfc6234 sha1 sha3_endian sha3_keccak blake2 tinycbor
    zlib icc-sRGB-color-profile unicode-character-database unicode-cldr siphash grayraster
    smooth-scaling-algorithm aglfn)

file(GLOB_RECURSE attributions "${SOURCE}/src/*/qt_attribution.json")
list(SORT attributions)
set(notices "")
set(found "")

# Adds one component's notice, when Qt bundles it.
macro(add_notice id)
    if(${id} IN_LIST bundled)
        list(APPEND found ${id})
        string(APPEND notices "================================================================\n")
        foreach(field Name Version License Copyright)
            if(NOT "${value_${field}}" STREQUAL "")
                string(APPEND notices "${field}: ${value_${field}}\n")
            endif()
        endforeach()
        if(NOT "${value_LicenseFile}" STREQUAL "" AND EXISTS "${folder}/${value_LicenseFile}")
            file(READ "${folder}/${value_LicenseFile}" text)
            string(APPEND notices "\n${text}\n")
        endif()
        string(APPEND notices "\n")
    endif()
endmacro()

set(fields Name Version License Copyright LicenseFile)
foreach(attribution IN LISTS attributions)
    file(READ "${attribution}" json)
    get_filename_component(folder "${attribution}" DIRECTORY)
    # A file holds one entry or a list of them.
    string(JSON kind TYPE "${json}")
    # Entries are taken by index: their texts may hold semicolons, which a CMake list would split.
    if(kind STREQUAL "ARRAY")
        string(JSON count LENGTH "${json}")
        math(EXPR last "${count} - 1")
    else()
        set(last 0)
    endif()
    foreach(index RANGE ${last})
        if(kind STREQUAL "ARRAY")
            string(JSON entry GET "${json}" ${index})
        else()
            set(entry "${json}")
        endif()
        string(JSON id ERROR_VARIABLE no_id GET "${entry}" Id)
        if(no_id)
            continue()
        endif()
        foreach(field IN LISTS fields)
            string(JSON value_${field} ERROR_VARIABLE missing GET "${entry}" ${field})
            if(missing)
                set(value_${field} "")
            endif()
        endforeach()
        add_notice(${id})
    endforeach()
endforeach()

list(REMOVE_DUPLICATES found)
list(LENGTH found found_count)
list(LENGTH bundled bundled_count)
if(NOT found_count EQUAL bundled_count)
    foreach(id IN LISTS found)
        list(REMOVE_ITEM bundled ${id})
    endforeach()
    message(FATAL_ERROR "qt_notices: no attribution found for: ${bundled}")
endif()
file(WRITE "${OUTPUT}" "Third-party code in Qt 6 that Korvix Calc for Windows is linked with\n\n${notices}")
