# Writes the web page into SITE_DIR beside the program the link put there and the pack's two parts:
# the page's files, the icons, the program and the pack gzipped, version.json (this build's version
# and download sizes) and the service worker with the list of files it keeps.
# Run as: cmake -DSITE_DIR=... -DPAGE_DIR=... -DICON_DIR=... -P make-site.cmake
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
set(served index.html page.css game.js manifest.webmanifest scoopalo.js scoopalo.wasm scoopalo-start.data
    scoopalo-stream.data icons/scoopalo-192.png icons/scoopalo-512.png)
set(hashes "")
foreach(file ${served})
  file(SHA256 ${SITE_DIR}/${file} hash)
  string(APPEND hashes "${hash} ${file}\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)

# The program and the pack gzipped beside them (the same bytes from the same input: no name or time
# inside); the page asks for these and unpacks them itself, and for the plain file where one is missing.
set(downloads scoopalo.js scoopalo.wasm scoopalo-start.data scoopalo-stream.data)
set(DOWNLOAD_SIZES "")
set(SITE_DOWNLOADS "")
foreach(file ${downloads})
  execute_process(COMMAND gzip -9 -n -c ${SITE_DIR}/${file} OUTPUT_FILE ${SITE_DIR}/${file}.gz RESULT_VARIABLE gzipped)
  if(NOT gzipped EQUAL 0)
    message(FATAL_ERROR "web: gzip could not pack ${file}")
  endif()
  file(SIZE ${SITE_DIR}/${file} size)
  file(SIZE ${SITE_DIR}/${file}.gz gz_size)
  if(DOWNLOAD_SIZES)
    string(APPEND DOWNLOAD_SIZES ", ")
    string(APPEND SITE_DOWNLOADS ", ")
  endif()
  string(APPEND DOWNLOAD_SIZES "\"${file}\": {\"size\": ${size}, \"gz\": ${gz_size}}")
  string(APPEND SITE_DOWNLOADS "[\"${file}.gz\", \"${file}\"]")
endforeach()
# The large icon is only for a home screen's splash, which the browser fetches when it installs the
# page; it is not kept offline (a tenth of the whole download).
set(SITE_SHELL "\"./\"")
foreach(file ${served} version.json)
  list(FIND downloads ${file} is_download)
  if(is_download EQUAL -1 AND NOT file STREQUAL "icons/scoopalo-512.png")
    string(APPEND SITE_SHELL ", \"${file}\"")
  endif()
endforeach()
configure_file(${PAGE_DIR}/sw.js.in ${SITE_DIR}/sw.js @ONLY)
file(WRITE ${SITE_DIR}/version.json "{\"version\": \"${SITE_VERSION}\", \"downloads\": {${DOWNLOAD_SIZES}}}\n")
