# The layers of the tree, checked when the build is configured: a file may
# include from its own layer and the ones below, never from one above. An
# include names its folder from the root of the tree, so its first word is the
# layer it reaches; a sub-folder (controls/impression/) is of its folder's layer.
#
# The three windows are one layer, on the document and the shared menu: a
# window reaches the page through the document, never through another window.
# It includes another window's header only to make that window, as listed here
# ("the editor opens the toolbox").
set(tessaline_fenetres_dossiers editor toolbox launcher liens)
set(tessaline_fenetres_ouvre_editor toolbox/Outils.h liens/FenetreLiens.h)
set(tessaline_fenetres_ouvre_toolbox)
set(tessaline_fenetres_ouvre_launcher editor/Publier.h liens/FenetreLiens.h)
set(tessaline_fenetres_ouvre_liens)

set(tessaline_permis_store store)
# The network, on the core alone.
set(tessaline_permis_reseau store reseau)
set(tessaline_permis_controls store controls)
set(tessaline_permis_boxes store controls boxes)
set(tessaline_permis_document store controls boxes document)
set(tessaline_permis_menu store controls boxes document menu)
foreach(dossier IN LISTS tessaline_fenetres_dossiers)
  set(tessaline_permis_${dossier} store reseau controls boxes document menu ${tessaline_fenetres_dossiers})
endforeach()
set(tessaline_permis_startup store reseau controls boxes document menu ${tessaline_fenetres_dossiers} startup)
set(tessaline_permis_repert store reseau repert)

function(tessaline_verifie_couches racine)
  set(fautes "")
  foreach(dossier store reseau controls boxes document menu ${tessaline_fenetres_dossiers} startup repert)
    file(GLOB_RECURSE fichiers ${racine}/${dossier}/*.h ${racine}/${dossier}/*.cpp)
    foreach(fichier IN LISTS fichiers)
      file(RELATIVE_PATH nom ${racine} ${fichier})
      file(STRINGS ${fichier} inclusions REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
      foreach(inclusion IN LISTS inclusions)
        string(REGEX MATCH "\"(([^\"/]+)/[^\"]*)\"" _ "${inclusion}")
        set(chemin ${CMAKE_MATCH_1})
        set(couche ${CMAKE_MATCH_2})
        string(STRIP "${inclusion}" inclusion)
        if(NOT couche IN_LIST tessaline_permis_${dossier})
          string(APPEND fautes "\n  ${nom}: ${inclusion} (a layer above)")
        elseif(dossier IN_LIST tessaline_fenetres_dossiers AND NOT couche STREQUAL dossier
               AND couche IN_LIST tessaline_fenetres_dossiers
               AND NOT chemin IN_LIST tessaline_fenetres_ouvre_${dossier})
          string(APPEND fautes "\n  ${nom}: ${inclusion} (another window: the document serves)")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(fautes)
    message(FATAL_ERROR "An include the layers refuse:${fautes}")
  endif()
endfunction()

tessaline_verifie_couches(${CMAKE_CURRENT_SOURCE_DIR})
