// The selection menu's dialog template, which every program that opens such a menu holds
// (by including SkinMenu.rc in its resource script).
#pragma once

#define IDD_SKINMENU 214  // the selection menu's pop-up
