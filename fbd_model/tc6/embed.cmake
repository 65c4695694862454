# cmake -DIN=schema.xsd -DOUT=header.h -P embed.cmake: the schema as a C
# array, so that the library carries it without a resource of its own.
file(READ "${IN}" _hex HEX)
string(LENGTH "${_hex}" _length)
math(EXPR _bytes "${_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _array "${_hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" _array "${_array}")
file(WRITE "${OUT}" "// Generated from ${IN}; do not edit.\nstatic const unsigned char fbdTc6Schema[${_bytes}] = {\n${_array}\n};\n")
