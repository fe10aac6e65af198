#pragma once

#include <optional>

// WCAG contrast between tones (L*), and the tones that reach a wanted ratio.
class Contrast {
public:
    // 1 (same) to 21 (black on white); tones are clamped to 0..100.
    [[nodiscard]] static double ratioOfTones(double toneA, double toneB);
    // The lightest/darkest tone reaching the ratio against the given one; nothing if none can.
    [[nodiscard]] static std::optional<double> lighter(double tone, double ratio);
    [[nodiscard]] static std::optional<double> darker(double tone, double ratio);
    // As above, falling back to white or black.
    [[nodiscard]] static double lighterOrWhite(double tone, double ratio);
    [[nodiscard]] static double darkerOrBlack(double tone, double ratio);

    // The tone for text or icons on a background tone, at least the ratio if reachable: lighter
    // on dark backgrounds, darker on light ones, whichever gets closer otherwise.
    [[nodiscard]] static double foregroundTone(double backgroundTone, double ratio);
    // Backgrounds below tone 59.5 read better with light content on them.
    [[nodiscard]] static bool prefersLightForeground(double tone);

private:
    [[nodiscard]] static double _ratioOfLuminances(double y1, double y2);
    [[nodiscard]] static std::optional<double> _toneInRange(double tone);
};
