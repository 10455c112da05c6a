#pragma once

#include "SkinMenuResource.h"  // IDD_SKINMENU

#define IDD_CONFIG 102    // the main window: an empty pop-up frame, filled at run time
#define IDI_GAMING 220
