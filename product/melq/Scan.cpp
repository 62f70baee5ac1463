/*
 * Runs the white-overprint check over the current document's art. scanDocument gathers the
 * matching art, checks the colour mode (on manual scans only) and checks that the needed suites
 * are held. scanArt then walks the list under a progress display and hands each path or text frame
 * to a Scan, which reads its fill and stroke through the host suites and tests them with the white
 * rules. A hit selects the art through selectHit and may end the walk, and a failed host read ends
 * it too. scanDocument then picks one message from found, complete and examined.
 */
#include "product/melq/Scan.h"

#include <string>
#include <utility>
#include <vector>

#include "core/art/Art.h"
#include "core/art/ArtColor.h"
#include "core/art/ArtMatching.h"
#include "core/art/CurrentDocument.h"
#include "core/host/Alerts.h"
#include "core/host/HostCall.h"
#include "core/host/HostString.h"
#include "core/host/Illustrator.h"
#include "core/text/TextArt.h"
#include "core/text/TextCharFeatures.h"
#include "core/text/TextRange.h"
#include "core/text/engine/ATEException.h"
#include "platform/win/WinDebug.h"
#include "product/melq/ProductSuites.h"
#include "product/melq/WhiteRules.h"
#include "product/pm/pmGlobals.h"

namespace melq {

namespace {

using qen::core::Art;
using qen::core::ArtColor;

const char kNoArt[] = "No art objects were found to check for white overprint.";
const char kNotCmyk[] = "Only CMYK color mode documents can be scanned.";
const char kProgressText[] = "Searching art for white overprints...";
const char kFound[] = "This document may contain white paths or text that are set to overprint!";
const char kNothingFound[] = "No white paths or text were found that are set to overprint.";
const char kPreferencesHint[] = " (Change preferences if you want search to include locked and hidden objects.)";
const char kIncomplete[] = "The document could not be scanned completely.";

// Matches every art type in every state the host reports.
constexpr int32_t kEveryArtType = -1;
constexpr int32_t kMatchState = 10;

// The progress display from its text to its close, closed on every way out.
class Progress {
 public:
  // `user` must be non-null; scanDocument checks suitesHeld before any Progress is built.
  explicit Progress(const AIUserSuite* user) : user_(user) {
    const qen::aip::HostString text = qen::aip::HostString::fromCString(kProgressText, kHostUtf8Encoding);
    user_->SetProgressText(text.handle());
  }
  ~Progress() { user_->CloseProgress(); }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  void update(int32_t current, int32_t max) { user_->UpdateProgress(current, max); }

 private:
  const AIUserSuite* user_;
};

// This is the tolerance test handed to the Lab rules. It reads the real-math suite from the shared
// record, which suitesHeld has checked.
bool hostWithinTolerance(double value, double centre, double tolerance) {
  return suites().realMath->EqualWithinTol(value, centre, tolerance) != 0;
}

// One run of the scan: its state and the tests.
class Scan {
 public:
  // Holds references only, so the suites record and the globals must outlive the Scan.
  explicit Scan(const ProductSuites& held) : suites_(held), options_(pm::globals()) {}

  // `found` means at least one hit, `examined` means at least one path or text frame reached the
  // tests, and `failed` means a host read failed.
  bool found = false;
  bool examined = false;
  bool failed = false;

  // Runs the tests of one art object; true when the loop is to end after it.
  bool examine(const std::shared_ptr<Art>& art) {
    switch (art->artType()) {
      // Because of `|| failed`, a failed host read ends the loop just as a stopping hit does.
      case qen::core::PathArtType: examined = true; return testPath(art) || failed;
      case qen::core::TextFrameArtType: examined = true; return testText(art) || failed;
      // Any other art type is skipped and does not set `examined`.
      default: return false;
    }
  }

 private:
  // Records a hit; true when the scan is to stop at it.
  bool hit(const std::shared_ptr<Art>& art) {
    found = true;
    selectHit(art);
    // When serialReport is set, the scan stops at the first hit; otherwise it goes on, and every
    // hit is selected.
    return options_.serialReport;
  }

  bool customColorIsWhite(const HostCustomPaint& paint) {
    // A tint above 0.9999 is white whatever the definition: 0.99995 passes here without any host
    // call.
    if (white::tintIsWhite(paint.tint)) return true;
    HostCustomColor definition{};
    if (!QEN_HOST_CALL(suites_.customColor, GetCustomColor, paint.color, &definition)) {
      // A colour that cannot be read counts as not white, and the failure ends the scan through
      // examine.
      failed = true;
      return false;
    }
    switch (definition.kind) {
      case kHostCustomFourColor:
        return white::inksAreWhite(definition.c.four.cyan, definition.c.four.magenta, definition.c.four.yellow,
                                   definition.c.four.black);
      case kHostCustomThreeColor:
        return white::rgbIsWhite(definition.c.three.red, definition.c.three.green, definition.c.three.blue);
      case kHostCustomLabColor:
        // A custom Lab definition holds raw values, so the path rule applies.
        return white::pathLabIsWhite(definition.c.lab.L, definition.c.lab.a, definition.c.lab.b, &hostWithinTolerance);
      default: return false;
    }
  }

  bool pathColorIsWhite(const HostArtColor& color) {
    switch (color.kind) {
      // Any other colour kind counts as not white.
      case kHostCustomColor: return customColorIsWhite(color.c.custom);
      case kHostGrayColor: return white::grayIsWhite(color.c.gray.gray);
      case kHostFourColor:
        return white::inksAreWhite(color.c.four.cyan, color.c.four.magenta, color.c.four.yellow, color.c.four.black);
      case kHostThreeColor: return white::rgbIsWhite(color.c.three.red, color.c.three.green, color.c.three.blue);
      default: return false;
    }
  }

  bool testPath(const std::shared_ptr<Art>& art) {
    // Left unset: the host fills the whole record when it answers, and nothing is read otherwise.
    HostPathStyle style;
    if (!QEN_HOST_CALL(suites_.pathStyle, GetPathStyle, art->hostHandle(), &style, nullptr)) {
      failed = true;
      return false;
    }
    // Gradient fills are excluded before their colour is read; fill is tested before stroke.
    if (style.fillPaint && style.fillOverprint && style.fillColor.kind != kHostGradientColor &&
        pathColorIsWhite(style.fillColor) && hit(art))
      return true;
    return style.strokePaint && style.strokeOverprint && pathColorIsWhite(style.strokeColor) && hit(art);
  }

  // By the model the colour is defined in, a custom colour's included.
  bool textColorIsWhite(const ArtColor& color) {
    const ArtColor::Channels channels = color.channels();
    switch (channels.model) {
      case ArtColor::TypeGray: return white::grayIsWhite(channels.gray);
      case ArtColor::TypeCMYK:
        return white::inksAreWhite(channels.cmyk.cyan, channels.cmyk.magenta, channels.cmyk.yellow,
                                   channels.cmyk.black);
      case ArtColor::TypeRGB: return white::rgbIsWhite(channels.rgb.red, channels.rgb.green, channels.rgb.blue);
      case ArtColor::TypeLab:
        return white::textLabIsWhite(channels.lab.L, channels.lab.a, channels.lab.b, &hostWithinTolerance);
      // Brightness must be exactly 1.0 and saturation below 0.0001.
      case ArtColor::TypeHSB: return white::hsbIsWhite(channels.hsb.saturation, channels.hsb.brightness);
      default: return false;
    }
  }

  // One side of a run: the colour must read, the side be on and overprint (or leave it unassigned).
  // `color` is the run's working colour, which the side's colour overwrites.
  template <class ColorGetter, class FlagGetter>
  bool sideIsWhite(const qen::core::TextCharFeatures& features, ArtColor& color, ColorGetter getColor, FlagGetter getOn,
                   FlagGetter getOverprint) {
    bool on = false;
    bool overprint = false;
    // A colour the getter cannot supply counts as not white.
    if (!(features.*getColor)(color)) return false;
    (features.*getOn)(on);
    const bool overprintAssigned = (features.*getOverprint)(overprint);
    // For example, on with overprint unassigned passes, but on with overprint assigned false
    // fails.
    if (!on || (overprintAssigned && !overprint)) return false;
    return textColorIsWhite(color);
  }

  bool testText(const std::shared_ptr<Art>& art) {
    const qen::core::TextArt* text = art->textArt();
    if (!text) return false;
    const std::unique_ptr<qen::core::TextRange> range = text->textRange();
    if (!range) return false;
    using Features = qen::core::TextCharFeatures;
    for (const std::shared_ptr<qen::core::TextRange>& run : range->runs()) {
      // Null runs, and runs without features, are skipped.
      const std::unique_ptr<Features> features = run ? run->charFeaturesAt88() : nullptr;
      if (!features) continue;
      // Both sides write into color_ before reading it, so nothing carries over from one side or
      // run to the next.
      if (sideIsWhite(*features, color_, &Features::getFillColor, &Features::getFillOn, &Features::getFillOverprint) &&
          hit(art))
        return true;
      if (sideIsWhite(*features, color_, &Features::getStrokeColor, &Features::getStrokeOn,
                      &Features::getStrokeOverprint) &&
          hit(art))
        return true;
    }
    return false;
  }

  const ProductSuites& suites_;
  const pm::pmGlobals& options_;
  // The working colour of every run: each side's colour overwrites it before it is read.
  ArtColor color_;
};

// The scan from its progress text to its report; false when it could not complete.
bool scanArt(const std::vector<std::shared_ptr<Art>>& list, Scan& scan) {
  const ProductSuites& held = suites();
  // Read once, so every object in this run is filtered the same way.
  const bool skipLockedHidden = pm::globals().skipLockedHidden;
  const int32_t count = static_cast<int32_t>(list.size());
  Progress progress(held.user);
  try {
    for (int32_t i = 0; i < count; ++i) {
      const std::shared_ptr<Art>& art = list[static_cast<size_t>(i)];
      // Skipped objects still advance i, so progress reports the position in the whole list.
      if (skipLockedHidden && (art->isHidden() || art->isLocked())) continue;
      progress.update(i, count);
      // examine returns true for a stopping hit or a failed read.
      if (scan.examine(art)) break;
    }
  } catch (const ATE::Exception& error) {
    OutputDebugStringA(("scan: text engine failed with " + std::to_string(error.code()) + "\n").c_str());
    // The Progress destructor closes the display on this return too.
    return false;
  }
  // The run counts as complete only when no host read failed.
  return !scan.failed;
}

// Only these four suites are required; the others may be null.
bool suitesHeld(const ProductSuites& held) { return held.realMath && held.pathStyle && held.customColor && held.user; }

}  // namespace

void scanDocument(bool manual) {
  qen::core::CurrentDocument* document = qen::core::Illustrator::instance()->currentDocumentState();
  // Without a current document the list is empty and the function returns below, so `document` is
  // non-null from here on.
  const std::vector<std::shared_ptr<Art>> list =
      document ? document->matchingArt({qen::core::MatchArtSpec(kEveryArtType, 0, kMatchState)})
               : std::vector<std::shared_ptr<Art>>();
  if (list.empty()) {
    if (manual) qen::core::alerts::showMessage(kNoArt);
    return;
  }
  document->updateAllLayers();
  // Silent scans skip this check and run in any colour mode.
  if (manual && document->colorModel() != qen::core::CMYKColorModel) {
    qen::core::alerts::showMessage(kNotCmyk);
    return;
  }
  const ProductSuites& held = suites();
  if (!suitesHeld(held)) {
    if (manual) qen::core::alerts::showMessage(kIncomplete);
    return;
  }
  Scan scan(held);
  const bool complete = scanArt(list, scan);
  // A finding is reported even on a silent scan, and even when the scan did not complete.
  if (scan.found) {
    qen::core::alerts::showMessage(kFound);
  } else if (!complete) {
    if (manual) qen::core::alerts::showMessage(kIncomplete);
  } else if (scan.examined && manual) {
    // The hint is added only when locked and hidden art was left out.
    qen::core::alerts::showMessage(pm::globals().skipLockedHidden ? std::string(kNothingFound) + kPreferencesHint
                                                                  : std::string(kNothingFound));
  }
}

void selectHit(std::shared_ptr<Art> art) {
  if (!art) return;
  const bool skipLockedHidden = pm::globals().skipLockedHidden;
  // When locked and hidden art is included, a hit is unlocked and shown before it is selected.
  if (art->isLocked() && !skipLockedHidden) art->setLocked(false);
  if (art->isHidden() && !skipLockedHidden) art->setHidden(false);
  art->select();
}

}  // namespace melq
