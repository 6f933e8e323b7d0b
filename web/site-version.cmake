# Writes the service worker for the site in SITE from TEMPLATE: the files it keeps for offline
# play (FILES, a list relative to SITE) and the build's version, a digest of all of them, so
# that any changed file makes a new worker. Run by web.cmake: cmake -DSITE= -DTEMPLATE= -DFILES= -P
set(digests "")
set(quoted "")
string(REPLACE "," ";" FILES "${FILES}")
foreach(name ${FILES})
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  if(name STREQUAL "index.html")
    list(APPEND quoted "'./'")
  endif()
  list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 ORVANTA_SITE_VERSION)
list(JOIN quoted ", " ORVANTA_SITE_FILES)
configure_file(${TEMPLATE} ${SITE}/orvanta-sw.js @ONLY)
