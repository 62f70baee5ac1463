// When a colour counts as white for the overprint scan: pure predicates over colour values.
//
// Paths are judged on the host's raw path-style values, text on the framework's normalised
// channels (Lab lightness stored as L / 100, a and b as a / 128 and b / 128). The Lab tolerance
// comparison is the host's (its real-math suite); callers pass it in.
#pragma once

namespace melq {
namespace white {

// Gray and ink sums below this are white.
constexpr double kNearZero = 0.0001;
// A path's custom colour above this tint is white whatever its definition.
constexpr double kNearFullTint = 0.9999;
// Red + green + blue of white, compared exactly.
constexpr double kRgbWhiteSum = 3.0;
// Raw Lab lightness of white on paths, compared exactly.
constexpr double kLabWhiteLightness = 100.0;
// Normalised lightness and HSB brightness of white on text, compared exactly.
constexpr double kNormalisedFull = 1.0;
constexpr double kLabCentre = 0.0;
// Allowed distance of Lab a and b from the centre, in Lab units.
constexpr double kLabTolerance = 0.5;
// Lab a and b are stored divided by this in the framework's channels.
constexpr double kLabChannelScale = 128.0;

// The host's comparison |value - centre| within tolerance.
using ToleranceTest = bool (*)(double value, double centre, double tolerance);

bool grayIsWhite(double gray);
bool inksAreWhite(double cyan, double magenta, double yellow, double black);
bool rgbIsWhite(double red, double green, double blue);
bool tintIsWhite(double tint);
// Raw L, a and b, as a path's custom colour definition holds them.
bool pathLabIsWhite(double lightness, double a, double b, ToleranceTest withinTolerance);
// Normalised L / 100, a / 128 and b / 128. a and b must lie within the same 0.5 Lab units as on
// paths, so the tolerance is scaled like the channels.
bool textLabIsWhite(double storedLightness, double storedA, double storedB, ToleranceTest withinTolerance);
// Full brightness alone is any pure hue; white also has no saturation.
bool hsbIsWhite(double saturation, double brightness);

}  // namespace white
}  // namespace melq
