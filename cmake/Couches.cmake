# The layers of the tree, checked when the build is configured: a file may
# include from its own layer and the ones below, never from one above. The
# three windows are one layer (the toolbox and the launcher use the editor,
# the editor opens the toolbox). An include names its folder from the root of
# the tree, so its first word is the layer it reaches.
set(tessaline_fenetres_dossiers editor toolbox launcher)
set(tessaline_permis_store store)
set(tessaline_permis_controls store controls)
set(tessaline_permis_boxes store controls boxes)
set(tessaline_permis_document store controls boxes document)
set(tessaline_permis_menu store controls boxes document menu)
foreach(dossier IN LISTS tessaline_fenetres_dossiers)
  set(tessaline_permis_${dossier} store controls boxes document menu ${tessaline_fenetres_dossiers})
endforeach()
set(tessaline_permis_startup store controls boxes document menu ${tessaline_fenetres_dossiers} startup)
set(tessaline_permis_repert store repert)

function(tessaline_verifie_couches racine)
  set(fautes "")
  foreach(dossier store controls boxes document menu ${tessaline_fenetres_dossiers} startup repert)
    file(GLOB fichiers ${racine}/${dossier}/*.h ${racine}/${dossier}/*.cpp)
    foreach(fichier IN LISTS fichiers)
      file(STRINGS ${fichier} inclusions REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
      foreach(inclusion IN LISTS inclusions)
        string(REGEX MATCH "\"([^\"/]+)/" _ "${inclusion}")
        if(NOT CMAKE_MATCH_1 IN_LIST tessaline_permis_${dossier})
          file(RELATIVE_PATH nom ${racine} ${fichier})
          string(STRIP "${inclusion}" inclusion)
          string(APPEND fautes "\n  ${nom}: ${inclusion}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(fautes)
    message(FATAL_ERROR "A layer includes from a layer above it:${fautes}")
  endif()
endfunction()

tessaline_verifie_couches(${CMAKE_CURRENT_SOURCE_DIR})
