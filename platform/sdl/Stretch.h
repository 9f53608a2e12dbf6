#pragma once
#include <cstdint>

// Bilinear stretch of a w x h 32-bit picture (any channel order: each byte is stretched on its
// own) into a dw x dh one; pitches in pixels. The window's one scaling pass, several pixels at
// a time (SSE2, scalar elsewhere).
void StretchBilinear(const uint32_t* src, int w, int h, int pitch, uint32_t* dst, int dw, int dh,
                     int dstPitch);
// The same for only the output rows that read input rows [from, to) (what changed since the
// last stretch); the rows written are [*written, *writtenEnd).
void StretchBilinearRows(const uint32_t* src, int w, int h, int pitch, uint32_t* dst, int dw, int dh,
                         int dstPitch, int from, int to, int* written, int* writtenEnd);
