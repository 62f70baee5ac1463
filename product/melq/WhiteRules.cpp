/*
 * Implements the white predicates as plain comparisons against the header's thresholds. The Lab
 * rules take the host's tolerance test as a function pointer, so this file calls nothing in the
 * host.
 */
#include "product/melq/WhiteRules.h"

namespace melq {
namespace white {

bool grayIsWhite(double gray) { return gray < kNearZero; }

bool inksAreWhite(double cyan, double magenta, double yellow, double black) {
  // The inks are summed: four inks of 0.00003 each total 0.00012, which is not below 0.0001, so
  // the colour is not white even though each ink is.
  return cyan + magenta + yellow + black < kNearZero;
}

// Exact equality: channels of 1, 1 and 0.9999 sum to 2.9999, which is not white.
bool rgbIsWhite(double red, double green, double blue) { return red + green + blue == kRgbWhiteSum; }

bool tintIsWhite(double tint) { return tint > kNearFullTint; }

bool pathLabIsWhite(double lightness, double a, double b, ToleranceTest withinTolerance) {
  return lightness == kLabWhiteLightness && withinTolerance(a, kLabCentre, kLabTolerance) &&
         withinTolerance(b, kLabCentre, kLabTolerance);
}

bool textLabIsWhite(double storedLightness, double storedA, double storedB, ToleranceTest withinTolerance) {
  // 0.5 / 128 = 0.00390625, so a stored a of 0.003 (about 0.38 Lab units) passes.
  const double tolerance = kLabTolerance / kLabChannelScale;
  return storedLightness == kNormalisedFull && withinTolerance(storedA, kLabCentre, tolerance) &&
         withinTolerance(storedB, kLabCentre, tolerance);
}

bool hsbIsWhite(double saturation, double brightness) {
  return brightness == kNormalisedFull && saturation < kNearZero;
}

}  // namespace white
}  // namespace melq
