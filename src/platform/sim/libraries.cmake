# The simulated profile files use the same INI model as the Linux store.
target_link_libraries(guide_platform_sim PUBLIC guide_platform_shared)
# The code pages are the system's own: the simulated font measures characters in them.
target_link_libraries(guide_platform_sim PUBLIC guide_platform_os_basics)
