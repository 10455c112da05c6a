// Whether the main window's pop-up menu is open, as the user sees it. A click asks for a menu
// by a posted request (the button taking the focus must be done before the menu comes up), so
// between the click and the menu there is a request on its way: a close in that time, or a
// later request, makes it stale, and a stale request opens nothing. A click that finds a menu
// shown or asked for only closes it.
#pragma once

#include <cstdint>

class CMenuRequests {
public:
    // A new request; its number travels with it.
    uint16_t Request();
    // A request arriving: true when it is still wanted, and then it is no longer pending.
    bool Serve(uint16_t number);
    // The menu closing; `shown` whether a menu window was visible. True when the user saw a
    // menu or had asked for one.
    bool Close(bool shown);

private:
    uint16_t m_last = 0;
    bool m_pending = false;
};
