# Writes the table of CJK compatibility ideographs and their standardized variation sequences
# from Unicode's StandardizedVariants.txt, as C++ initializers ordered by the compatibility
# ideograph:  {0xF900, 0x8C48, 0xFE00}, // CJK COMPATIBILITY IDEOGRAPH-F900
#
#   cmake -DINPUT=.../StandardizedVariants.txt -DOUTPUT=.../CjkVariationTable.inc -P this file
#
# The data lines read "8C48 FE00; CJK COMPATIBILITY IDEOGRAPH-F900; # <name of 8C48>".
if(NOT EXISTS "${INPUT}")
    message(FATAL_ERROR "${INPUT} is missing (Debian package unicode-data)")
endif()

set(pattern "^([0-9A-F]+) ([0-9A-F]+); CJK COMPATIBILITY IDEOGRAPH-([0-9A-F]+);")
file(STRINGS "${INPUT}" lines REGEX "${pattern}")
set(keyed)
foreach(line IN LISTS lines)
    string(REGEX MATCH "${pattern}" _ "${line}")
    set(base ${CMAKE_MATCH_1})
    set(selector ${CMAKE_MATCH_2})
    set(compatibility ${CMAKE_MATCH_3})
    # Sort key: the compatibility ideograph padded to six hex digits.
    string(LENGTH "${compatibility}" length)
    math(EXPR pad "6 - ${length}")
    string(REPEAT "0" ${pad} zeros)
    list(APPEND keyed
         "${zeros}${compatibility}|    {0x${compatibility}, 0x${base}, 0x${selector}},")
endforeach()
list(LENGTH keyed count)
if(count EQUAL 0)
    message(FATAL_ERROR "${INPUT} holds no CJK compatibility ideographs")
endif()
list(SORT keyed)

set(text "// Generated from ${INPUT} by GenerateCjkVariationTable.cmake (${count} entries).\n")
foreach(entry IN LISTS keyed)
    string(REGEX REPLACE "^[0-9A-F]+\\|" "" entry "${entry}")
    string(APPEND text "${entry}\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "${text}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
