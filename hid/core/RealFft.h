// A forward transform of 512 real points, done as a 256-point complex transform of the
// even/odd pairs followed by the split that separates the two real halves. The result is
// packed in place: [0] the DC term, [1] the Nyquist term, then the real and imaginary parts of
// bins 1..255 in pairs. The exponent is positive, so each bin is the complex conjugate of the
// usual e^{-i} definition; the music meter only uses magnitudes.
// The twiddles are built once by the constructor; a transform allocates nothing.
#pragma once

#include <cstdint>

class CRealFft {
public:
    static const int kSize = 512;

    CRealFft();

    // Transforms data[0..kSize-1] in place into the packed layout above.
    void Forward(float* data) const;

private:
    static const int kComplex = kSize / 2;  // points of the complex transform

    void ComplexForward(float* data) const;

    float m_Twiddle[kComplex];       // e^{+2 pi i k / 256}, k < 128, as re/im pairs
    float m_SplitTwiddle[kComplex];  // e^{+2 pi i k / 512}, k < 128, as re/im pairs
    uint8_t m_BitReverse[kComplex];  // index permutation of the radix-2 transform
};
