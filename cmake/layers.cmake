# The layer graph: each library of the program and the libraries it may use, the only place
# this is stated. CMakeLists.txt links each library with its list; check_layers.cmake
# refuses an #include of a folder that is not in the including folder's list.
#
# pm_layers names every library; a library's folder is its name, except userindex, which
# lives in nodelist/userindex/. A list names only what the library's own files include:
# what those libraries use in turn comes with them at link time.
set(pm_layers platform ui core base mend userindex nodelist reader writer fidonet maint penmark
    install uucode nntp)

set(pm_uses_platform "")
set(pm_uses_ui platform)
set(pm_uses_core ui platform)
set(pm_uses_base core ui platform)
set(pm_uses_mend base platform)
set(pm_uses_userindex platform)
set(pm_uses_nodelist userindex core ui platform)
set(pm_uses_reader nodelist base core ui platform)
set(pm_uses_writer reader nodelist base core ui platform)
set(pm_uses_fidonet base core ui platform)
set(pm_uses_maint reader base core ui platform)
set(pm_uses_penmark maint fidonet writer reader nodelist base core ui platform)
set(pm_uses_install ui platform)
set(pm_uses_uucode "")
# The news server: the composer's kludge, tear and origin lines for posts, the reader's
# kludge values, the base; never the mail exchange, the maintenance or penmark's top.
set(pm_uses_nntp writer reader base core platform)

# The folder of a library, relative to the tree.
function(pm_layer_dir layer out)
  if(layer STREQUAL "userindex")
    set(${out} nodelist/userindex PARENT_SCOPE)
  else()
    set(${out} ${layer} PARENT_SCOPE)
  endif()
endfunction()
