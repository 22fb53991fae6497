// Start-up's view of the real navigation object.
#pragma once

#include "app/desktop_startup.h"

namespace guide::app {

// Makes a TFunNavigation with no owner on the platform given.
NavigationFactory funNavigationFactory();

}  // namespace guide::app
