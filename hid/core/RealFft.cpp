#include "RealFft.h"

#include <cmath>
#include <utility>

namespace {

const double kTwoPi = 6.283185307179586476925286766559;
const int kLog2Complex = 8;

}  // namespace

CRealFft::CRealFft()
{
    for (int k = 0; k < kComplex / 2; ++k) {
        const double a = kTwoPi * k / kComplex;
        m_Twiddle[2 * k] = static_cast<float>(std::cos(a));
        m_Twiddle[2 * k + 1] = static_cast<float>(std::sin(a));
        const double b = kTwoPi * k / kSize;
        m_SplitTwiddle[2 * k] = static_cast<float>(std::cos(b));
        m_SplitTwiddle[2 * k + 1] = static_cast<float>(std::sin(b));
    }
    for (int i = 0; i < kComplex; ++i) {
        int r = 0;
        for (int bit = 0; bit < kLog2Complex; ++bit)
            r |= ((i >> bit) & 1) << (kLog2Complex - 1 - bit);
        m_BitReverse[i] = static_cast<uint8_t>(r);
    }
}

// Radix-2 decimation in time over the interleaved complex values data[2n], data[2n+1].
void CRealFft::ComplexForward(float* data) const
{
    for (int i = 0; i < kComplex; ++i) {
        const int j = m_BitReverse[i];
        if (i < j) {
            std::swap(data[2 * i], data[2 * j]);
            std::swap(data[2 * i + 1], data[2 * j + 1]);
        }
    }
    // The first stage needs no multiplications.
    for (int i = 0; i < 2 * kComplex; i += 4) {
        const float re = data[i + 2];
        const float im = data[i + 3];
        data[i + 2] = data[i] - re;
        data[i + 3] = data[i + 1] - im;
        data[i] += re;
        data[i + 1] += im;
    }
    for (int half = 2; half < kComplex; half *= 2) {
        const int stride = kComplex / (2 * half);  // twiddle step of this stage
        for (int start = 0; start < kComplex; start += 2 * half) {
            for (int k = 0; k < half; ++k) {
                const float wr = m_Twiddle[2 * k * stride];
                const float wi = m_Twiddle[2 * k * stride + 1];
                float* a = data + 2 * (start + k);
                float* b = a + 2 * half;
                const float tr = wr * b[0] - wi * b[1];
                const float ti = wr * b[1] + wi * b[0];
                b[0] = a[0] - tr;
                b[1] = a[1] - ti;
                a[0] += tr;
                a[1] += ti;
            }
        }
    }
}

// With z[n] = x[2n] + i x[2n+1] and Z its transform, the even and odd halves are
// E[k] = (Z[k] + conj Z[256-k]) / 2 and O[k] = (Z[k] - conj Z[256-k]) / 2i, and
// X[k] = E[k] + w^k O[k], X[256-k] = conj(E[k] - w^k O[k]) with w = e^{+2 pi i / 512}.
void CRealFft::Forward(float* data) const
{
    ComplexForward(data);

    const float re0 = data[0];
    const float im0 = data[1];
    data[0] = re0 + im0;
    data[1] = re0 - im0;

    // Bin 128 pairs with itself: there X = E + i O = Z[128], already in place.
    for (int k = 1; k < kComplex / 2; ++k) {
        float* lo = data + 2 * k;
        float* hi = data + 2 * (kComplex - k);
        const float evenRe = 0.5f * (lo[0] + hi[0]);
        const float evenIm = 0.5f * (lo[1] - hi[1]);
        const float oddRe = 0.5f * (lo[1] + hi[1]);
        const float oddIm = -0.5f * (lo[0] - hi[0]);
        const float wr = m_SplitTwiddle[2 * k];
        const float wi = m_SplitTwiddle[2 * k + 1];
        const float tr = wr * oddRe - wi * oddIm;
        const float ti = wr * oddIm + wi * oddRe;
        lo[0] = evenRe + tr;
        lo[1] = evenIm + ti;
        hi[0] = evenRe - tr;
        hi[1] = ti - evenIm;
    }
}
