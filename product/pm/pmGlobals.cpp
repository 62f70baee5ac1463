/*
 * Holds the maker's plug-in-wide help colour and the product's two scan options in one static
 * instance, and shows a one-time warning when the running host version differs from the one the
 * plug-in was built for.
 */
#include "product/pm/pmGlobals.h"

#include "core/host/Alerts.h"
#include "core/host/Illustrator.h"
#include "product/pm/pmMaker.h"
#include "product/pm/pmStrings.h"

namespace pm {

namespace {
constexpr char kPrefix[] = "Pm";
constexpr char kLaunchedKey[] = "launchedThisVersion";
}  // namespace

pmBaseGlobals::pmBaseGlobals() = default;
pmBaseGlobals::~pmBaseGlobals() = default;

// Copies only helpColor, the one base member.
void pmBaseGlobals::assign(const pmBaseGlobals& other) { helpColor = other.helpColor; }

std::string hostVersionWarning(const std::string& displayName, int hostMajorVersion) {
  std::string text =
      "The $PluginName plugin was built for Adobe Illustrator version $targetVer; you are running version $appVer. "
      "You may remove it from the plugins folder if it fails to function properly. It is recommended that you "
      "download the correct version of this plugin at:\n" +
      std::string(kSiteAddress) + "/downloads/plugins.";
  text = replaceAll(text, "$PluginName", displayName);
  text = replaceAll(text, "$targetVer", std::to_string(kTargetHostVersion));
  return replaceAll(text, "$appVer", std::to_string(hostMajorVersion));
}

void pmBaseGlobals::init(const std::string& displayName) {
  qen::core::Illustrator* host = qen::core::Illustrator::instance();
  const int major = host->majorVersion();
  if (major != kTargetHostVersion) {
    // For example "Pm" + "Sorvella" + "-28" gives "PmSorvella-28". The flag is keyed by the
    // built-for version, not the running one.
    const std::string prefix = kPrefix + displayName + "-" + std::to_string(kTargetHostVersion);
    int32_t launched = 0;
    // A flag that can't be read counts as 0, so the warning shows.
    if (!host->hostPreferences()->getIntegerPref(prefix, kLaunchedKey, launched)) launched = 0;
    if (launched == 0) {
      qen::core::alerts::showMessage(hostVersionWarning(displayName, major));
      host->hostPreferences()->putIntegerPref(prefix, kLaunchedKey, 1);
    }
  }
  loadHelpColors();
}

void pmBaseGlobals::loadHelpColors() {
  const qen::core::HostPreferences* prefs = qen::core::Illustrator::instance()->hostPreferences();
  qen::core::Color color = qen::core::Color::black();
  bool dim = false;
  // The other channels and the dim flag are read only when an opacity is stored.
  if (prefs->getRealPref(kPrefix, "HelpColorO", color.a)) {
    prefs->getRealPref(kPrefix, "HelpColorR", color.r);
    prefs->getRealPref(kPrefix, "HelpColorG", color.g);
    prefs->getRealPref(kPrefix, "HelpColorB", color.b);
    prefs->getBoolPref(kPrefix, "HelpColorDim", dim);
  }
  if (color.a == 0) color.a = 1.0;
  // With nothing stored the colour is black with alpha 1, which becomes red here; a stored opaque
  // black turns red as well.
  if (color == qen::core::Color::black()) color = qen::core::Color::red();
  // Dim overrides any stored opacity with 0.5.
  if (dim) color.a = 0.5;
  helpColor = color;
}

void pmGlobals::reset() {
  // Assigning from a fresh instance restores the defaults of every member.
  assign(pmGlobals());
  serialReport = true;
  skipLockedHidden = false;
}

void pmGlobals::assign(const pmGlobals& other) {
  pmBaseGlobals::assign(other);
  serialReport = other.serialReport;
  skipLockedHidden = other.skipLockedHidden;
}

pmGlobals& globals() {
  // Built on the first call and shared by every later call.
  static pmGlobals instance;
  return instance;
}

}  // namespace pm
