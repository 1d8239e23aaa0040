# Generates the AppLocalizations classes from the text tables in texts/<group>/<language>.json.
# Groups are read in the order general, catalog, alerts, then any other folder by name; a group
# folder that does not exist yet is skipped.
set(_l10n_texts ${CMAKE_CURRENT_LIST_DIR}/texts)
set(_l10n_out ${CMAKE_CURRENT_BINARY_DIR}/l10n_gen)

file(GLOB _l10n_entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${_l10n_texts}/*)
set(_l10n_known general catalog alerts)
set(_l10n_extra)
foreach(_entry ${_l10n_entries})
  get_filename_component(_name ${_entry} NAME)
  if(IS_DIRECTORY ${_entry} AND NOT _name IN_LIST _l10n_known)
    list(APPEND _l10n_extra ${_name})
  endif()
endforeach()
list(SORT _l10n_extra)

set(_l10n_groups)
set(_l10n_inputs)
foreach(_name ${_l10n_known} ${_l10n_extra})
  if(IS_DIRECTORY ${_l10n_texts}/${_name})
    list(APPEND _l10n_groups ${_l10n_texts}/${_name})
    file(GLOB _json CONFIGURE_DEPENDS ${_l10n_texts}/${_name}/*.json)
    list(APPEND _l10n_inputs ${_json})
  endif()
endforeach()

set(_l10n_outputs ${_l10n_out}/l10n/app_localizations.h)
foreach(_stem ar en es fr hi id ja ko th tr vi zh zh_hant)
  list(APPEND _l10n_outputs
    ${_l10n_out}/l10n/app_localizations_${_stem}.h
    ${_l10n_out}/l10n/app_localizations_${_stem}.cpp)
endforeach()

add_custom_command(
  OUTPUT ${_l10n_outputs}
  COMMAND l10n_gen --out ${_l10n_out} ${_l10n_groups}
  DEPENDS l10n_gen ${_l10n_inputs}
  COMMENT "Generating AppLocalizations from the text tables"
  VERBATIM)
set_source_files_properties(${_l10n_outputs} PROPERTIES SKIP_AUTOGEN ON)
target_sources(app_objects PRIVATE ${_l10n_outputs})
target_include_directories(app_objects PUBLIC ${_l10n_out})
