/*
 * Keeps a per-thread chain of decoding runs: each object creates the WIC factory and PNG decoder
 * class once, links to the run before it and is current until its destructor restores that outer
 * run.
 */
#include "CPictureDecoding.h"

namespace {

thread_local const CPictureDecoding* t_pCurrent = nullptr;

}  // namespace

CPictureDecoding::CPictureDecoding() : m_pOuter(t_pCurrent)
{
    ::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                       IID_IWICImagingFactory, m_factory.ReceiveVoid());
    ::CoGetClassObject(CLSID_WICPngDecoder, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                       m_pngDecoders.ReceiveVoid());
    t_pCurrent = this;
}

CPictureDecoding::~CPictureDecoding()
{
    t_pCurrent = m_pOuter;
}

const CPictureDecoding* CPictureDecoding::Current()
{
    return t_pCurrent;
}
