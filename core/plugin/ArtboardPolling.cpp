// The artboard polling: one timer on the dispatcher record, of one tick, whose every third firing
// compares the current document's artboards with the snapshot and runs the notifiers attached for
// each polled kind of change. Artboards are known by index only, so removing one shows as the last
// index gone and, for every artboard that moved down, as a change at its new index.
#include "core/plugin/ArtboardPolling.h"

#include <memory>
#include <string>

#include "core/art/aipArtboard.h"
#include "core/art/aipDocumentState.h"
#include "core/host/IllustratorApp.h"
#include "core/host/PluginData.h"
#include "core/host/aipTimer.h"
#include "core/plugin/Dispatcher.h"
#include "core/plugin/IntCoreGlobals.h"
#include "core/plugin/Notifier.h"
#include "core/plugin/Plugin.h"

namespace qen {
namespace core {

namespace {

const char kTimerSuffix[] = " __QEN_CORE_ARTBOARD_TIMER";
constexpr double kPeriod = 0.02;
// Firings 0 and 1 of every three are skipped.
constexpr int32_t kWorkingFiring = 2;
constexpr double kTolerance = 0.0001;

using Stats = __IntDispatcherData::__ArtboardStats;
using ArtboardPtr = std::unique_ptr<aip::Artboard>;

Stats snapshotOf(const aip::Artboard& artboard) {
  Stats stats;
  stats.index = artboard.index();
  stats.bounds = artboard.bounds();
  stats.rulerOrigin = artboard.rulerOrigin();
  stats.name = artboard.name();
  return stats;
}

// Tested in this order, stopping at the first difference.
bool differs(const aip::Artboard& artboard, const Stats& stats) {
  return artboard.index() != stats.index || !artboard.bounds().isNearlyEqual(stats.bounds, kTolerance) ||
         !artboard.rulerOrigin().isNearlyEqual(stats.rulerOrigin, kTolerance) || artboard.name() != stats.name;
}

// Runs the callback of every enabled notifier attached for the type. No message is made for it.
void raise(const __IntDispatcherData& data, NotifierType type) {
  utils::Vector<Notifier*>* attached = nullptr;
  if (!data.notifiers.get(type, attached) || !attached) return;
  // The size is re-read: a callback may detach notifiers (their copies go after the run).
  for (size_t i = 0; i < attached->size(); ++i) {
    Notifier* notifier = attached->at(i);
    if (notifier && notifier->isEnabled() && notifier->callback()) notifier->callback()->execute();
  }
}

}  // namespace

bool isArtboardNotifierType(NotifierType type) {
  return type >= ArtboardAddedNotifierType && type <= ActiveArtboardChangedNotifierType;
}

void __IntDispatcherData::pollArtboardType(NotifierType type, aip::PluginData& host) {
  if (!artboardTimer) {
    const Plugin* plugin = Plugin::instance();
    artboardTimer =
        new aip::Timer((plugin ? plugin->name() : std::string()) + kTimerSuffix, kPeriod,
                       new utils::__Callback<__IntDispatcherData>(this, &__IntDispatcherData::pollArtboards));
    artboardTimer->deactivate();
    host.addTimer(artboardTimer);
  }
  if (artboardNotifierTypes.insert(type)) artboardTimer->activate();
}

void __IntDispatcherData::unpollArtboardType(NotifierType type) {
  if (!isArtboardNotifierType(type)) return;
  artboardNotifierTypes.remove(type);
  if (artboardNotifierTypes.isEmpty() && artboardTimer) artboardTimer->deactivate();
}

void __IntDispatcherData::endArtboardPolling(aip::PluginData* host) {
  // Without the host-level data the timer went with it.
  if (artboardTimer && host) {
    artboardTimer->deactivate();
    // Taken back from the host-level data, the timer is the dispatcher record's own.
    if (host->removeTimerByName(artboardTimer->name()) == artboardTimer) delete artboardTimer;
  }
  artboardTimer = nullptr;
  artboardNotifierTypes.clear();
  artboardDocument = nullptr;
  artboardStats.clear();
}

void __IntDispatcherData::pollArtboards() {
  __IntCoreGlobals* globals = coreGlobals();
  if (!globals || !artboardTimer || !artboardTimer->isActive()) return;
  if (globals->artboardPollCount < kWorkingFiring) {
    ++globals->artboardPollCount;
    return;
  }
  globals->artboardPollCount = 0;

  aip::IllustratorApp* app = aip::IllustratorApp::instance();
  if (!app) return;
  aip::DocumentState* document = app->currentDocument();
  if (!document) {
    artboardDocument = nullptr;
    activeArtboardIndex = -1;
    artboardStats.clear();
    return;
  }

  if (document->documentHandle() != artboardDocument) {
    // A first look records what is there and raises nothing.
    artboardDocument = document->documentHandle();
    if (const aip::Artboard* active = document->activeArtboard()) activeArtboardIndex = active->index();
    artboardStats.clear();
    for (int32_t i = 0; i < document->artboardCount(); ++i)
      if (const ArtboardPtr artboard{document->artboardAt(i)})
        artboardStats.insert(artboard->index(), snapshotOf(*artboard));
    return;
  }

  // A callback may make another document current (the one held here is then deleted): the checks
  // stop when it did.
  auto raiseFor = [&](NotifierType type) {
    raise(*this, type);
    document = app->currentDocument();
    return document && document->documentHandle() == artboardDocument;
  };

  if (artboardNotifierTypes.contains(ArtboardAddedNotifierType)) {
    bool added = false;
    for (int32_t i = 0; i < document->artboardCount(); ++i) {
      const ArtboardPtr artboard{document->artboardAt(i)};
      if (!artboard || artboardStats.contains(artboard->index())) continue;
      artboardStats.insert(artboard->index(), snapshotOf(*artboard));
      added = true;
    }
    if (added && !raiseFor(ArtboardAddedNotifierType)) return;
  }

  if (artboardNotifierTypes.contains(ArtboardRemovedNotifierType)) {
    bool removed = false;
    auto& stats = artboardStats.items();
    for (auto entry = stats.begin(); entry != stats.end();) {
      // The document has an artboard of that index exactly when it yields one for it.
      if (const ArtboardPtr present{document->artboardAt(entry->first)}) {
        ++entry;
        continue;
      }
      entry = stats.erase(entry);
      removed = true;
    }
    if (removed && !raiseFor(ArtboardRemovedNotifierType)) return;
  }

  if (artboardNotifierTypes.contains(ArtboardChangedNotifierType)) {
    bool changed = false;
    for (int32_t i = 0; i < document->artboardCount(); ++i) {
      const ArtboardPtr artboard{document->artboardAt(i)};
      Stats stats;
      if (!artboard || !artboardStats.get(artboard->index(), stats) || !differs(*artboard, stats)) continue;
      artboardStats.remove(artboard->index());
      artboardStats.insert(artboard->index(), snapshotOf(*artboard));
      changed = true;
    }
    if (changed && !raiseFor(ArtboardChangedNotifierType)) return;
  }

  if (artboardNotifierTypes.contains(ActiveArtboardChangedNotifierType)) {
    if (const aip::Artboard* active = document->activeArtboard()) {
      const bool switched = active->index() != activeArtboardIndex;
      activeArtboardIndex = active->index();
      if (switched) raiseFor(ActiveArtboardChangedNotifierType);
    }
  }
}

}  // namespace core
}  // namespace qen
