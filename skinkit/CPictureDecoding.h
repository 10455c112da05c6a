// A run of PNG loads on one thread sharing one imaging factory and one PNG decoder class:
// while an object of this class lives on a thread, LoadPngPremultiplied there reads its file
// and nothing else. Made per picture, the factory and the decoder are looked up in the
// registry each time (under Wine several hundred registry reads per picture, most of a
// language switch). Made and ended on one thread, inside its COM initialisation; runs nest.
#pragma once

#include <windows.h>
#include <wincodec.h>

#include "ComRef.h"

class CPictureDecoding {
public:
    CPictureDecoding();
    ~CPictureDecoding();
    CPictureDecoding(const CPictureDecoding&) = delete;
    CPictureDecoding& operator=(const CPictureDecoding&) = delete;

    // The innermost run of this thread, or null.
    static const CPictureDecoding* Current();

    // Either may be null when the component could not be made: the loads then make their own.
    IWICImagingFactory* Factory() const { return m_factory.Get(); }
    IClassFactory* PngDecoders() const { return m_pngDecoders.Get(); }

private:
    CComRef<IWICImagingFactory> m_factory;
    CComRef<IClassFactory> m_pngDecoders;
    const CPictureDecoding* m_pOuter;  // not owned: the run this one is nested in
};
