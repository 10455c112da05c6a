// The window thread's membership of a single-threaded apartment with OLE, for the life of the
// program: the picture loader, the PNG decoder and the device plug-ins need it, and the
// plug-ins' objects live as long as the device list.
#pragma once

class CUiApartment {
public:
    CUiApartment() = default;
    ~CUiApartment() { Leave(); }
    CUiApartment(const CUiApartment&) = delete;
    CUiApartment& operator=(const CUiApartment&) = delete;

    bool Enter();
    void Leave();

private:
    bool m_bEntered = false;
};
