/*
 * Exercises artboard notifications, which the dispatcher produces by polling the current document
 * on a host timer. Attaching a notifier of any of the four artboard types creates or reactivates
 * one shared timer named kTimerName, and removing the last such notifier deactivates it. Firings
 * advance the simulated host clock; only every third firing compares the document's artboards,
 * their bounds, ruler origins, names and the active index, with the snapshot kept in the
 * dispatcher data, and raises added, removed, changed or active. The first look and a switch of
 * document only record, and shutdown withdraws the timer.
 */
#include "core/plugin/ArtboardPolling.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/host/IllustratorApp.h"
#include "core/host/aipTimer.h"
#include "core/plugin/Dispatcher.h"
#include "core/plugin/Notifier.h"
#include "core/plugin/Plugin.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/TimerSuite.h"
#include "tests/support/FunctionCallback.h"
#include "tests/support/HostFixture.h"

namespace {

using qen::core::ActiveArtboardChangedNotifierType;
using qen::core::ArtboardAddedNotifierType;
using qen::core::ArtboardChangedNotifierType;
using qen::core::ArtboardRemovedNotifierType;
using qen::core::Notifier;
using qen::core::NotifierType;

// The name under which the dispatcher registers its polling timer, used to find its host record.
const char kTimerName[] = "MELQ __QEN_CORE_ARTBOARD_TIMER";
// One tick of 1/60 second, as the host rounds it.
constexpr uint64_t kTickMilliseconds = 17;

std::string nameOf(NotifierType type) {
  const char* const names[] = {"added", "removed", "changed", "active"};
  // Valid only for the four artboard types, which it maps in order starting from
  // ArtboardAddedNotifierType.
  return names[type - ArtboardAddedNotifierType];
}

class ArtboardPolling : public testsupport::HostFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    hostsim::HostDocument& opened = host->state<hostsim::DocumentListState>().open("Untitled-1");
    // Together with the two added here, the first look records three artboards.
    opened.artboards.push_back(hostsim::HostArtboard{"Second", {700, 792, 1312, 0}, {700, 0}});
    opened.artboards.push_back(hostsim::HostArtboard{"Third", {1400, 792, 2012, 0}, {1400, 0}});
  }

  // Attaches a notifier of the type whose callback records the type's name and runs `then`.
  std::unique_ptr<Notifier> attach(NotifierType type, std::function<void()> then = {}) {
    // The callback captures type and then by value, so it stays usable after attach returns.
    auto notifier = std::make_unique<Notifier>(type, testsupport::CoreFunctionCallback([this, type, then] {
                                                 raised.push_back(nameOf(type));
                                                 if (then) then();
                                               }));
    // Adding the notifier to the dispatcher is what starts or reactivates the polling timer.
    dispatcher().addNotifier(notifier.get());
    return notifier;
  }
  // Runs the host clock over `firings` firings of the polling timer; every third one works.
  void fire(int firings) { host->advanceClock(kTickMilliseconds * static_cast<uint64_t>(firings)); }
  // Three firings hold exactly one working firing, since every third one works.
  void workingFiring() { fire(3); }

  qen::core::Dispatcher& dispatcher() { return *qen::core::Plugin::instance()->dispatcher(); }
  qen::core::__IntDispatcherData& data() { return *dispatcher().data; }
  hostsim::DocumentListState& documents() { return host->state<hostsim::DocumentListState>(); }
  std::vector<hostsim::HostArtboard>& artboards() { return documents().current->artboards; }
  hostsim::TimerModel* timer() { return host->state<hostsim::TimerState>().timerNamed(kTimerName); }

  std::vector<std::string> raised;
};

TEST_F(ArtboardPolling, TheTimerRunsWhileAnyArtboardTypeHasNotifiers) {
  EXPECT_EQ(timer(), nullptr);
  auto first = attach(ArtboardRemovedNotifierType);
  ASSERT_NE(timer(), nullptr);
  // The timer runs every tick, and every third firing does the work.
  EXPECT_EQ(timer()->period, 1);
  EXPECT_TRUE(timer()->active);
  auto second = attach(ArtboardRemovedNotifierType);
  auto active = attach(ActiveArtboardChangedNotifierType);
  // Further notifiers, of the same or another artboard type, share the single timer.
  EXPECT_EQ(host->state<hostsim::TimerState>().timers.size(), 1u);
  // Subscribed like any type without a host name, though nothing is ever sent under it.
  bool subscribed = false;
  for (const auto& each : host->notifierSubscriptions())
    subscribed = subscribed || each->type == "__QEN_CORE_CUSTOM_NOTIFIER_185";
  EXPECT_TRUE(subscribed);

  dispatcher().removeNotifier(first.get());
  // The type stays tracked until its last notifier is removed.
  EXPECT_TRUE(data().artboardNotifierTypes.contains(ArtboardRemovedNotifierType));
  dispatcher().removeNotifier(second.get());
  EXPECT_FALSE(data().artboardNotifierTypes.contains(ArtboardRemovedNotifierType));
  // The timer keeps running while the active-artboard type still has a notifier, and stops once
  // none of the four has.
  EXPECT_TRUE(timer()->active);
  dispatcher().removeNotifier(active.get());
  EXPECT_FALSE(timer()->active);
  auto again = attach(ArtboardAddedNotifierType);
  EXPECT_TRUE(timer()->active);
  // Attaching again reactivates the existing timer instead of creating a second one.
  EXPECT_EQ(host->state<hostsim::TimerState>().timers.size(), 1u);
}

TEST_F(ArtboardPolling, AnAddedArtboardIsRaisedOnceOnTheNextWorkingFiring) {
  auto added = attach(ArtboardAddedNotifierType);
  workingFiring();  // the first look only records
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(data().artboardStats.size(), 3u);
  artboards().push_back(hostsim::HostArtboard{"Fourth", {0, 0, 10, -10}, {0, 0}});
  artboards().push_back(hostsim::HostArtboard{"Fifth", {0, 0, 10, -10}, {0, 0}});
  // Two firings are not a working one; the third compares and raises a single added for both new
  // artboards.
  fire(2);
  EXPECT_TRUE(raised.empty());
  fire(1);
  EXPECT_EQ(raised, (std::vector<std::string>{"added"}));
  workingFiring();
  workingFiring();
  // Later looks compare with the updated snapshot of 5 artboards and raise nothing.
  EXPECT_EQ(raised.size(), 1u);
  EXPECT_EQ(data().artboardStats.size(), 5u);
}

TEST_F(ArtboardPolling, RemovalShowsAtTheLastIndexAndAsChangesOfTheArtboardsThatMoved) {
  auto removed = attach(ArtboardRemovedNotifierType);
  workingFiring();
  // Dropping the last artboard shows as a removal at the last index.
  artboards().pop_back();
  workingFiring();
  EXPECT_EQ(raised, (std::vector<std::string>{"removed"}));

  auto changed = attach(ArtboardChangedNotifierType);
  raised.clear();
  // From two artboards to one: the lost last index raises removed, and index 0, now holding
  // Second, raises changed.
  artboards().erase(artboards().begin());  // "Second" moves to index 0
  workingFiring();
  EXPECT_EQ(raised, (std::vector<std::string>{"removed", "changed"}));
  ASSERT_EQ(data().artboardStats.size(), 1u);
  EXPECT_EQ(data().artboardStats.items().at(0).name, "Second");
}

TEST_F(ArtboardPolling, ChangesCountOnlyBeyondTheTolerance) {
  auto changed = attach(ArtboardChangedNotifierType);
  workingFiring();
  const struct {
    const char* what;
    std::function<void(hostsim::HostArtboard&)> change;
    bool raises;
  } cases[] = {
      {"left by 0.00005", [](hostsim::HostArtboard& a) { a.bounds.left += 0.00005; }, false},
      {"left by 0.001", [](hostsim::HostArtboard& a) { a.bounds.left += 0.001; }, true},
      {"bottom by 0.00005", [](hostsim::HostArtboard& a) { a.bounds.bottom -= 0.00005; }, false},
      {"bottom by 0.001", [](hostsim::HostArtboard& a) { a.bounds.bottom -= 0.001; }, true},
      {"ruler origin by 0.00005", [](hostsim::HostArtboard& a) { a.rulerOrigin.v += 0.00005; }, false},
      {"ruler origin by 0.001", [](hostsim::HostArtboard& a) { a.rulerOrigin.v += 0.001; }, true},
      {"name", [](hostsim::HostArtboard& a) { a.name = "Renamed"; }, true},
      {"nothing", [](hostsim::HostArtboard&) {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    raised.clear();
    c.change(artboards()[1]);
    workingFiring();
    EXPECT_EQ(raised.size(), c.raises ? 1u : 0u);
  }
}

TEST_F(ArtboardPolling, AnotherActiveArtboardIsRaisedAfterTheFirstLook) {
  // The first look records index 2 without raising; the change to 0 raises once, and the look
  // after raises nothing more.
  documents().current->activeArtboard = 2;
  auto active = attach(ActiveArtboardChangedNotifierType);
  workingFiring();
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(data().activeArtboardIndex, 2);
  documents().current->activeArtboard = 0;
  workingFiring();
  workingFiring();
  EXPECT_EQ(raised, (std::vector<std::string>{"active"}));
}

TEST_F(ArtboardPolling, AnotherDocumentIsTakenInQuietlyAndNoDocumentEmptiesTheSnapshot) {
  auto added = attach(ArtboardAddedNotifierType);
  auto active = attach(ActiveArtboardChangedNotifierType);
  workingFiring();
  // The newly opened document becomes current; its first look takes in its two artboards and
  // active index 1 without raising.
  hostsim::HostDocument& other = documents().open("Untitled-2");
  other.artboards.push_back(hostsim::HostArtboard{"More", {0, 0, 10, -10}, {0, 0}});
  other.activeArtboard = 1;
  workingFiring();
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(data().artboardStats.size(), 2u);
  EXPECT_EQ(data().activeArtboardIndex, 1);

  while (!documents().documents.empty()) documents().close(*documents().documents.back());
  // With no document open, the look empties the snapshot: no document, index -1 and no stats.
  workingFiring();
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(data().artboardDocument, nullptr);
  EXPECT_EQ(data().activeArtboardIndex, -1);
  EXPECT_TRUE(data().artboardStats.isEmpty());
}

TEST_F(ArtboardPolling, DisabledNotifiersAreSkipped) {
  auto first = attach(ArtboardAddedNotifierType);
  auto second = attach(ArtboardAddedNotifierType);
  // Only the enabled notifier runs, so a single added is recorded.
  first->disable();
  workingFiring();
  artboards().push_back(hostsim::HostArtboard{"Fourth", {0, 0, 10, -10}, {0, 0}});
  workingFiring();
  EXPECT_EQ(raised, (std::vector<std::string>{"added"}));
}

TEST_F(ArtboardPolling, ACallbackThatMakesAnotherDocumentCurrentEndsTheFiring) {
  auto added = attach(ArtboardAddedNotifierType, [this] {
    documents().open("Untitled-2").artboards[0].name = "Elsewhere";
    qen::aip::IllustratorApp::instance()->currentDocument();  // lets go of the polled document
  });
  auto changed = attach(ArtboardChangedNotifierType);
  auto active = attach(ActiveArtboardChangedNotifierType);
  workingFiring();
  artboards().push_back(hostsim::HostArtboard{"Fourth", {0, 0, 10, -10}, {0, 0}});
  artboards()[0].name = "Renamed";
  documents().current->activeArtboard = 1;
  hostsim::HostDocument& polled = *documents().current;
  // Added, changed and active differences are all pending, but once the added callback makes
  // another document current the firing ends, so only added is raised.
  workingFiring();
  EXPECT_EQ(raised, (std::vector<std::string>{"added"}));
  // The next working firing takes in the new document without raising.
  polled.artboards.clear();
  workingFiring();
  EXPECT_EQ(raised.size(), 1u);
}

TEST_F(ArtboardPolling, ShutDownWithdrawsAndDeletesTheTimer) {
  attach(ArtboardAddedNotifierType);  // the dispatcher's copy stays attached
  workingFiring();
  hostsim::TimerModel* model = timer();
  stopPlugin();
  // Shutdown deactivates the timer, and six more ticks of the clock leave its fire count
  // unchanged.
  EXPECT_FALSE(model->active);
  const int fired = model->fired;
  host->advanceClock(kTickMilliseconds * 6);
  EXPECT_EQ(model->fired, fired);
}

}  // namespace
