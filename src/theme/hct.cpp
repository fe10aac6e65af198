/*
 * Builds Hct values from a colour or from a request; `from` solves for an sRGB colour and then
 * measures it again, so the stored hue, chroma and tone describe the colour returned rather than
 * the request.
 */
#include "theme/hct.h"

#include "theme/cam16.h"
#include "theme/color_math.h"
#include "theme/hct_solver.h"

Hct Hct::fromArgb(quint32 argb) {
    const Cam16 cam = Cam16::fromArgb(argb);
    Hct hct;
    hct._hue = cam.hue();
    hct._chroma = cam.chroma();
    hct._tone = ColorMath::lstarFromArgb(argb);
    hct._argb = argb;
    return hct;
}

Hct Hct::from(double hue, double chroma, double tone) {
    return fromArgb(HctSolver::solveToArgb(hue, chroma, tone));
}
