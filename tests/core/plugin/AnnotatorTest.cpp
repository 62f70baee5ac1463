/*
 * Exercises the core Annotator handle that fronts a host annotator implementation. makeAnnotator
 * wraps a qen::aip::Annotator and keeps one shared record in the core globals' annotatorRegistry,
 * keyed by host handle; handles to the same host annotator share that record and its count, and
 * releasing the last one unregisters it and deactivates the host annotator. The fixture's annotate
 * and draw helpers send drawing through the dispatcher, which keeps annotators by name. Further
 * cases cover empty handles, a stopped plugin and removal from the host.
 */
#include "core/plugin/Annotator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/plugin/IntCoreGlobals.h"
#include "core/plugin/Message.h"
#include "tests/core/host/AnnotationFixture.h"

namespace {

using qen::core::Annotator;
using qen::core::Dispatcher;

class AnnotatorTest : public testsupport::AnnotationFixture {
 protected:
  qen::core::__IntCoreGlobals& globals() { return *qen::core::coreGlobals(); }
  auto& registry() { return globals().annotatorRegistry; }
  hostsim::AnnotatorModel& model(HostAnnotatorHandle handle) {
    return *host->state<hostsim::AnnotatorState>().annotator(handle);
  }
  // Counts every call the simulated host received on the annotator suite, so a case can show that
  // a method made none.
  int annotatorCalls() { return static_cast<int>(host->state<hostsim::AnnotatorState>().calls.size()); }
  // A handle of a new implementation annotator, not added to the dispatcher.
  Annotator make(const std::string& name) {
    auto* impl = new qen::aip::Annotator(name, nullptr);
    // makeAnnotator takes the pointer by reference and clears it when it accepts it; here it is a
    // temporary local, so that has no effect.
    return qen::core::makeAnnotator(impl);
  }
};

TEST_F(AnnotatorTest, ADefaultHandleIsEmptyAndAnswersNeutrally) {
  Annotator annotator;
  const int calls = annotatorCalls();
  EXPECT_TRUE(annotator.isEmpty());
  EXPECT_EQ(annotator.hostHandle(), nullptr);
  EXPECT_EQ(annotator.name(), "");
  EXPECT_EQ(annotator.flags(), 0u);
  EXPECT_FALSE(annotator.isActive());
  EXPECT_EQ(annotator.callback(), nullptr);
  // On an empty handle none of these reach the host, which the unchanged call count confirms.
  annotator.activate();
  annotator.setActive(false);
  annotator.setFlags(7);
  annotator.setCallback(testsupport::CoreFunctionCallback([] {}));
  annotator.removeFromHost();
  EXPECT_EQ(annotatorCalls(), calls);
  // Even an empty handle has a record of its own, counted once.
  EXPECT_EQ(annotator.data->count, 1);
  EXPECT_TRUE(annotator == Annotator());
  EXPECT_TRUE(annotator != make("MELQ registered annotator"));
}

// One record per host annotator: the handles made for it share the record, and the last one
// unregisters it and ends the host annotator.
TEST_F(AnnotatorTest, HandlesOfOneHostAnnotatorShareOneRecord) {
  auto* impl = new qen::aip::Annotator("MELQ shared annotator", nullptr);
  qen::aip::Annotator* offered = impl;
  auto first = std::make_unique<Annotator>(qen::core::makeAnnotator(offered));
  // On success the caller's pointer is cleared, so the implementation is no longer the caller's to
  // delete.
  EXPECT_EQ(offered, nullptr);
  const HostAnnotatorHandle handle = first->hostHandle();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(first->data->key, handle);
  EXPECT_EQ(first->data->count, 1);

  offered = impl;
  // Offering the same implementation again finds the existing record by host handle instead of
  // making a second one.
  auto second = std::make_unique<Annotator>(qen::core::makeAnnotator(offered));
  EXPECT_EQ(second->data, first->data);
  EXPECT_EQ(first->data->annotator, impl);
  auto copy = std::make_unique<Annotator>(*second);
  Annotator assigned;
  assigned = *copy;
  assigned = *&assigned;  // self-assignment
  // first, second, copy and assigned make four holders; the self-assignment must leave the count
  // unchanged.
  EXPECT_EQ(first->data->count, 4);
  EXPECT_TRUE(assigned == *first);
  EXPECT_EQ(registry().size(), 1u);

  first.reset();
  second.reset();
  copy.reset();
  // Three holders released and one left, so the record stays registered and the host annotator
  // stays active.
  EXPECT_TRUE(registry().contains(handle));
  EXPECT_TRUE(model(handle).active);
  // Releasing the last holder unregisters the record and deactivates the host annotator.
  assigned = Annotator();
  EXPECT_FALSE(registry().contains(handle));
  EXPECT_FALSE(model(handle).active);
}

TEST_F(AnnotatorTest, ForwardsToItsImplementation) {
  Annotator annotator = make("MELQ forwarding annotator");
  const hostsim::AnnotatorModel* registered =
      host->state<hostsim::AnnotatorState>().annotatorNamed("MELQ forwarding annotator");
  ASSERT_NE(registered, nullptr);
  EXPECT_EQ(hostsim::AnnotatorState::handleOf(*registered), annotator.hostHandle());
  EXPECT_EQ(registered->plugin, host->pluginRef());
  EXPECT_EQ(annotator.name(), "MELQ forwarding annotator");
  EXPECT_TRUE(annotator.isActive());
  annotator.setActive(false);
  EXPECT_FALSE(model(annotator.hostHandle()).active);
  annotator.activate();
  EXPECT_TRUE(annotator.isActive());
  annotator.setFlags(0xFD);
  // Only some flag bits are kept: 0xFD reads back as 5, that is bits 0 and 2.
  EXPECT_EQ(annotator.flags(), 5u);

  int runs = 0;
  const testsupport::CoreFunctionCallback callback([&] { ++runs; });
  annotator.setCallback(callback);
  ASSERT_NE(annotator.callback(), nullptr);
  // The stored callback is a different object from the one passed, yet executing it reaches the
  // same lambda.
  EXPECT_NE(annotator.callback(), &callback);
  annotator.callback()->execute();
  EXPECT_EQ(runs, 1);
}

TEST_F(AnnotatorTest, WithoutRegistriesTheCallerKeepsItsAnnotator) {
  // With the plugin stopped, makeAnnotator leaves the caller's pointer set and returns an empty
  // handle, so the caller still deletes the implementation and the record here.
  stopPlugin();
  auto* impl = new qen::aip::Annotator("MELQ unregistered annotator", nullptr);
  qen::aip::Annotator* offered = impl;
  {
    const Annotator annotator = qen::core::makeAnnotator(offered);
    EXPECT_EQ(offered, impl);
    EXPECT_TRUE(annotator.isEmpty());
    // What the library would keep until it is unloaded.
    delete annotator.data;
  }
  delete impl;
}

TEST_F(AnnotatorTest, AfterShutDownReleasingFreesNothing) {
  auto annotator = std::make_unique<Annotator>(make("MELQ lingering annotator"));
  const HostAnnotatorHandle handle = annotator->hostHandle();
  qen::core::__IntAnnotatorData* record = annotator->data;
  qen::core::__IntCoreGlobals* registries = &globals();
  stopPlugin();
  // After shutdown, releasing the last handle neither unregisters nor deactivates, so the registry
  // entry and the record are cleaned up by hand.
  annotator.reset();
  EXPECT_TRUE(registries->annotatorRegistry.contains(handle));
  EXPECT_TRUE(model(handle).active);
  registries->annotatorRegistry.remove(handle);
  delete record;
}

// Taken off the host, an annotator is gone for every handle and from the message handling; its name
// can be used again.
TEST_F(AnnotatorTest, RemovingFromTheHostEndsItForEveryHandle) {
  int draws = 0;
  Annotator annotator = annotate("MELQ removed annotator", [&] { ++draws; });
  const Annotator copy = annotator;
  const HostAnnotatorHandle handle = annotator.hostHandle();
  ASSERT_EQ(draw(handle), Dispatcher::Taken);
  annotator.removeFromHost();
  // Removal clears the shared record's key, so every handle sharing it, copies included, becomes
  // empty.
  EXPECT_TRUE(copy.isEmpty());
  EXPECT_EQ(copy.data->key, nullptr);
  EXPECT_FALSE(registry().contains(handle));
  EXPECT_FALSE(model(handle).active);
  // The removed annotator's draw is no longer taken, so draws stays at 1.
  EXPECT_EQ(draw(handle), Dispatcher::NotTaken);
  EXPECT_EQ(draws, 1);
  EXPECT_FALSE(dispatcher().data->annotators.contains("MELQ removed annotator"));
  // The name is free again, and the new annotator's draw adds 10 for 11.
  const Annotator again = annotate("MELQ removed annotator", [&] { draws += 10; });
  EXPECT_EQ(draw(again.hostHandle()), Dispatcher::Taken);
  EXPECT_EQ(draws, 11);
}

TEST_F(AnnotatorTest, CanBeRemovedFromItsOwnDrawing) {
  Annotator* self = nullptr;
  // self is set right after construction, before any draw can run the lambda.
  Annotator annotator = annotate("MELQ self-removing annotator", [&] { self->removeFromHost(); });
  self = &annotator;
  EXPECT_EQ(draw(annotator.hostHandle()), Dispatcher::Taken);
  EXPECT_TRUE(annotator.isEmpty());
}

// The dispatcher keeps one annotator per name, builds annotator messages for it, and at shut-down
// takes it out of the message handling before letting it go.
TEST_F(AnnotatorTest, TheDispatcherKeepsAnnotatorsByName) {
  HostAnnotatorHandle handle = nullptr;
  {
    const Annotator annotator = annotate("MELQ dispatcher annotator", [] {});
    handle = annotator.hostHandle();
    const Annotator sameName = make("MELQ dispatcher annotator");
    // A second annotator under a name already held, a null pointer and an empty handle are all
    // ignored, leaving one entry.
    dispatcher().addAnnotator(&sameName);
    dispatcher().addAnnotator(nullptr);
    const Annotator empty;
    dispatcher().addAnnotator(&empty);
    EXPECT_EQ(dispatcher().data->annotators.size(), 1u);
    // An annotator the dispatcher does not keep gets no draw and leaves no current message.
    EXPECT_EQ(draw(sameName.hostHandle()), Dispatcher::NotTaken);
    EXPECT_EQ(dispatcher().currentMessage(), nullptr);

    EXPECT_EQ(draw(handle), Dispatcher::Taken);
    auto* message = dynamic_cast<qen::core::AnnotatorMessage*>(dispatcher().currentMessage());
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->annotator() == annotator);
    // The count of 3 includes holders beyond this local handle, so the host annotator outlives the
    // scope.
    EXPECT_EQ(annotator.data->count, 3);
  }
  EXPECT_TRUE(model(handle).active);
  stopPlugin();
  // Leaving the scope did not end the host annotator; stopping the plugin does.
  EXPECT_FALSE(model(handle).active);
}

}  // namespace
