/*
 * Extends the base preferences with the two scan options from globals(), which are read from and
 * written to the same file as the update values.
 */
#include "product/pm/pmPrefs.h"

#include "core/plugin/Callback.h"
#include "product/pm/pmGlobals.h"
#include "product/pm/pmMaker.h"

namespace pm {

void pmPrefs::load() {
  pmBasePrefs::load();
  addPreferencesMenuItem(kDisplayName);
  // Replaces the empty callback set by addPreferencesMenuItem.
  preferencesMenuItem().setCallback(qen::core::__Callback<pmPrefs>(this, &pmPrefs::onPreferencesMenu));
  // The file is reloaded and every value is read once more, after the base load has already read
  // them.
  loadFile();
  readValues();
}

void pmPrefs::readValues() {
  pmBasePrefs::readValues();
  pmGlobals& options = globals();
  dropMemberOfOtherKind("serialReport", qen::core::BoolPrefType);
  dropMemberOfOtherKind("skipLockedHidden", qen::core::BoolPrefType);
  const bool serial = preferences_.getOrCreateBoolPref("serialReport", options.serialReport, serialPref_);
  const bool skip = preferences_.getOrCreateBoolPref("skipLockedHidden", options.skipLockedHidden, skipPref_);
  // Each option is taken from the file only when its member could be got or made; the current
  // globals serve as defaults.
  if (skip) options.skipLockedHidden = skipPref_.value();
  if (serial) options.serialReport = serialPref_.value();
}

void pmPrefs::writeValues() {
  pmBasePrefs::writeValues();
  skipPref_.setValue(globals().skipLockedHidden);
  serialPref_.setValue(globals().serialReport);
  // Saved again, now with the options, after the base save.
  saveFile();
}

}  // namespace pm
