/*
 * Solves every requested tone afresh from the stored hue and chroma, without caching.
 */
#include "theme/tonal_palette.h"

#include "theme/hct_solver.h"

quint32 TonalPalette::tone(double tone) const {
    return HctSolver::solveToArgb(_hue, _chroma, tone);
}
