// The image library (GDI+) for the life of a program or test: the hue knob draws with it.
#pragma once

#include <cstdint>

class CGdiplusSession {
public:
    CGdiplusSession() = default;
    ~CGdiplusSession() { Shutdown(); }
    CGdiplusSession(const CGdiplusSession&) = delete;
    CGdiplusSession& operator=(const CGdiplusSession&) = delete;

    // Version 1, with its background thread and the codecs.
    bool Start();
    void Shutdown();
    bool IsStarted() const { return m_token != 0; }

private:
    uintptr_t m_token = 0;  // GDI+'s ULONG_PTR token
};
