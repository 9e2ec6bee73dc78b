#include "Graphics/SolidOver.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr uint32_t kRedBlue = 0x00ff00ff;

// Two channels a lane (red and blue, or alpha and green shifted down) times `a` / 255,
// rounded: pixman's (t + (t >> 8)) >> 8 of t = x * a + 128.
uint32_t laneTimes(uint32_t lanes, uint32_t a)
{
    const uint32_t t = (lanes & kRedBlue) * a + 0x00800080;
    return ((t + ((t >> 8) & kRedBlue)) >> 8) & kRedBlue;
}

uint32_t times(uint32_t pixel, uint32_t a)
{
    return laneTimes(pixel, a) | (laneTimes(pixel >> 8, a) << 8);
}

// The colour's channels never exceed its alpha, so no channel of the sum passes 255.
uint32_t over(uint32_t color, uint32_t pixel)
{
    return times(pixel, 0xff - (color >> 24)) + color;
}

#if defined(__x86_64__)
// The same arithmetic on eight pixels as sixteen 16-bit channels a half; pixman's SSE2 path
// rounds with a high multiply by 257, which gives (t + (t >> 8)) >> 8 for every t it meets.
__attribute__((target("avx2"))) int blendEights(uint32_t color, uint32_t* pixels, int count)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i inverse = _mm256_set1_epi16(short(0xff - (color >> 24)));
    const __m256i half = _mm256_set1_epi16(0x80);
    const __m256i spread = _mm256_set1_epi16(0x101);
    const __m256i source = _mm256_set1_epi32(int(color));
    int done = 0;
    for (; done + 8 <= count; done += 8) {
        auto* at = reinterpret_cast<__m256i*>(pixels + done);
        const __m256i pixel = _mm256_loadu_si256(at);
        __m256i low = _mm256_unpacklo_epi8(pixel, zero);
        __m256i high = _mm256_unpackhi_epi8(pixel, zero);
        low = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(low, inverse), half), spread);
        high =
            _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(high, inverse), half), spread);
        _mm256_storeu_si256(at, _mm256_add_epi8(_mm256_packus_epi16(low, high), source));
    }
    return done;
}
#endif

}  // namespace

uint32_t SolidOver::blend(uint32_t color, uint8_t weight, uint32_t pixel)
{
    return over(weight == 0xff ? color : times(color, weight), pixel);
}

void SolidOver::blendRun(uint32_t color, uint32_t* pixels, int count)
{
#if defined(__x86_64__)
    static const bool eights = __builtin_cpu_supports("avx2");
    const int done = eights ? blendEights(color, pixels, count) : 0;
#else
    const int done = 0;
#endif
    for (int i = done; i < count; ++i) {
        pixels[i] = over(color, pixels[i]);
    }
}
