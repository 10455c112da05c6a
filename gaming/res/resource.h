#pragma once

#define IDD_CONFIG 102    // the main window: an empty pop-up frame, filled at run time
#define IDD_SKINMENU 214  // the selection menu's pop-up
#define IDI_GAMING 220
