# Writes the web page into SITE_DIR beside the program the link put there: the page's files, the
# icons, version.json (this build's version and download sizes) and the service worker with the
# list of files it keeps. Run as: cmake -DSITE_DIR=... -DPAGE_DIR=... -DICON_DIR=... -P make-site.cmake
file(GLOB page_files ${PAGE_DIR}/*)
foreach(file ${page_files})
  if(NOT file MATCHES "\\.in$")
    file(COPY ${file} DESTINATION ${SITE_DIR})
  endif()
endforeach()
file(MAKE_DIRECTORY ${SITE_DIR}/icons)
# The game's icon as the asset generator drew it, at the sizes a home screen asks for.
foreach(size 192 512)
  if(NOT EXISTS ${ICON_DIR}/scoopalo-${size}.png)
    message(FATAL_ERROR "web: the game's icon ${ICON_DIR}/scoopalo-${size}.png is missing")
  endif()
  file(COPY ${ICON_DIR}/scoopalo-${size}.png DESTINATION ${SITE_DIR}/icons)
endforeach()

# The version is the hash of everything served, so any change makes a new service worker.
set(served index.html page.css game.js manifest.webmanifest scoopalo.js scoopalo.wasm scoopalo.data
    icons/scoopalo-192.png icons/scoopalo-512.png)
set(hashes "")
foreach(file ${served})
  file(SHA256 ${SITE_DIR}/${file} hash)
  string(APPEND hashes "${hash} ${file}\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)

file(SIZE ${SITE_DIR}/scoopalo.wasm wasm_size)
file(SIZE ${SITE_DIR}/scoopalo.data data_size)
set(SITE_FILES "\"./\"")
foreach(file ${served} version.json)
  string(APPEND SITE_FILES ", \"${file}\"")
endforeach()
configure_file(${PAGE_DIR}/sw.js.in ${SITE_DIR}/sw.js @ONLY)
file(WRITE ${SITE_DIR}/version.json
  "{\"version\": \"${SITE_VERSION}\", \"downloads\": {\"scoopalo.wasm\": ${wasm_size}, \"scoopalo.data\": ${data_size}}}\n")
