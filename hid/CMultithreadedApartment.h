// The calling thread's membership of the process's multithreaded apartment, for as long as the
// object lives. For the service's own threads (the LED worker, the capture thread): they block
// in waits and pump no messages, which only the multithreaded apartment allows; the device
// plug-ins are registered for both apartment kinds.
#pragma once

class CMultithreadedApartment {
public:
    CMultithreadedApartment();
    ~CMultithreadedApartment();
    CMultithreadedApartment(const CMultithreadedApartment&) = delete;
    CMultithreadedApartment& operator=(const CMultithreadedApartment&) = delete;

    // False when the thread could not join: it must then call no component.
    bool IsInitialized() const { return m_bInitialized; }

private:
    bool m_bInitialized;
};
