cmake_minimum_required(VERSION 3.25)
# Build-time script: compresses the built pages (the first script bundle, the chunks that load
# later, the style sheet) with Brotli, renders the icon PNGs from the logo and writes one C++
# source holding both tables.
# Inputs: PAGES_DIR, ICON_SVG, OUT, WORK, BROTLI, RSVG.

file(GLOB_RECURSE page_files RELATIVE "${PAGES_DIR}" "${PAGES_DIR}/*")
list(SORT page_files)

set(scripts 0)
set(styles 0)
foreach(f IN LISTS page_files)
  if(f MATCHES "\\.js$")
    math(EXPR scripts "${scripts}+1")
  elseif(f MATCHES "\\.css$")
    math(EXPR styles "${styles}+1")
  endif()
endforeach()
if(scripts LESS 1 OR NOT styles EQUAL 1 OR NOT "index.html" IN_LIST page_files)
  message(FATAL_ERROR "the built pages must be index.html, the script bundle with its chunks and one style sheet; found: ${page_files}")
endif()

file(MAKE_DIRECTORY "${WORK}/br" "${WORK}/icons")

function(hex_array path name out_var)
  file(READ "${path}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  set(${out_var} "const unsigned char ${name}[] = {${hex}};\n" PARENT_SCOPE)
endfunction()

set(body "")
set(pages_table "")
set(i 0)
foreach(f IN LISTS page_files)
  set(br "${WORK}/br/page${i}.br")
  execute_process(COMMAND "${BROTLI}" -q 11 -f -o "${br}" "${PAGES_DIR}/${f}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "brotli failed on ${f}")
  endif()
  hex_array("${br}" "page${i}" arr)
  string(APPEND body "${arr}")
  string(APPEND pages_table "    {\"/${f}\", page${i}, sizeof page${i}},\n")
  math(EXPR i "${i}+1")
endforeach()

set(icons_table "")
foreach(size 16 24 32 48 64 256)
  set(png "${WORK}/icons/${size}.png")
  execute_process(COMMAND "${RSVG}" -w ${size} -h ${size} -o "${png}" "${ICON_SVG}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "rsvg-convert failed for the ${size} px icon")
  endif()
  hex_array("${png}" "icon${size}" arr)
  string(APPEND body "${arr}")
  string(APPEND icons_table "    {\"/icons/${size}.png\", icon${size}, sizeof icon${size}},\n")
endforeach()

set(source "// Generated at build time from the built pages; do not edit.
#include \"shell/embedded_assets.h\"

namespace tavrin::shell {
namespace {
${body}
const EmbeddedFile kPages[] = {
${pages_table}};
const EmbeddedFile kIcons[] = {
${icons_table}};
}  // namespace

std::span<const EmbeddedFile> embedded_pages() { return kPages; }
std::span<const EmbeddedFile> embedded_icons() { return kIcons; }

}  // namespace tavrin::shell
")
file(WRITE "${OUT}.tmp" "${source}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
