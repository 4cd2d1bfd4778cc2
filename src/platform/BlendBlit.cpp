/*
 * Draws a picture over the frame by clipping it once and then blending row by row. BlendRow takes
 * four pixels at a time through BlendWide and leaves the remainder of a row to BlendPixel. The two
 * must give the same bits, or the last columns of a picture would differ from the rest.
 */
#include "platform/BlendBlit.h"

#include <cstring>
#include <emmintrin.h>

namespace platform {
namespace {

Uint32 BlendPixel(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    if (a == 0) {
        return d;
    }
    if (a == 255) {
        return s;
    }
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const Uint32 sc = s >> shift & 0xff, dc = d >> shift & 0xff;
        const Uint32 sa = shift == 24 ? 255 : a; // the alpha byte itself is blended at full
        // Each product is shifted down by itself, so the sum stays below 256 and cannot carry into
        // the next channel. With s 200, a 128 and d 100 it is 100 + 49 = 149.
        out |= (((sc * sa) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    return out;
}

// Two pixels widened to 16 bits a channel, blended by their alphas.
__m128i BlendWide(__m128i s, __m128i d) {
    // Copies lane 3 of each half, the pixel's alpha, over all four lanes of that half.
    __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    // The arguments run from the highest lane down, so the set lanes are 7 and 3, the two alphas.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i sa =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, full));
    const __m128i inverse = _mm_sub_epi16(full, a);
    // A product is at most 255 * 255 = 65025, which fits 16 unsigned bits; the shift must be the
    // logical one, since large products have the top bit set.
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, sa), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, inverse), 8));
}

void BlendRow(const Uint32* from, Uint32* to, int count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        const __m128i alpha = _mm_and_si128(s, alphaMask);
        const __m128i opaque = _mm_cmpeq_epi32(alpha, alphaMask);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        // Four clear pixels leave the frame untouched without reading it.
        if (_mm_movemask_epi8(clear) == 0xffff) {
            continue;
        }
        if (_mm_movemask_epi8(opaque) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x));
        const __m128i low = BlendWide(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i high = BlendWide(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        const __m128i blended = _mm_packus_epi16(low, high);
        // Opaque and clear pixels bypass the formula, which would darken them: 255 * 255 >> 8 is
        // 254, not 255.
        const __m128i out =
            _mm_or_si128(_mm_or_si128(_mm_and_si128(opaque, s), _mm_and_si128(clear, d)),
                         _mm_andnot_si128(_mm_or_si128(opaque, clear), blended));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), out);
    }
    for (; x < count; ++x) {
        to[x] = BlendPixel(from[x], to[x]);
    }
}

} // namespace

bool BlendOnto(SDL_Surface* frame, SDL_Surface* picture, int x, int y, const SDL_Rect& clip) {
    // The null tests must come before the formats are read. Surfaces that need locking are refused
    // because the pixels are used directly.
    if (frame == nullptr || picture == nullptr ||
        frame->format->format != SDL_PIXELFORMAT_XRGB8888 ||
        picture->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(frame) ||
        SDL_MUSTLOCK(picture)) {
        return false;
    }
    const SDL_Rect placed{x, y, picture->w, picture->h};
    const SDL_Rect whole{0, 0, frame->w, frame->h};
    SDL_Rect within{}, area{};
    if (SDL_IntersectRect(&clip, &whole, &within) != SDL_TRUE ||
        SDL_IntersectRect(&placed, &within, &area) != SDL_TRUE) {
        return true; // nothing of it shows
    }
    for (int row = 0; row < area.h; ++row) {
        // The pitch counts bytes and may include padding, so rows are stepped on a byte pointer. A
        // picture placed at y = -3 in an unclipped frame starts at its own row 3.
        const auto* from = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(picture->pixels) +
            static_cast<std::ptrdiff_t>(area.y - y + row) * picture->pitch);
        auto* to =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) +
                                      static_cast<std::ptrdiff_t>(area.y + row) * frame->pitch);
        BlendRow(from + (area.x - x), to + area.x, area.w);
    }
    return true;
}

} // namespace platform
