#include "core/plugin/Annotator.h"

#include "core/host/PluginData.h"
#include "core/host/aipAnnotator.h"
#include "core/plugin/CallbackRun.h"
#include "core/plugin/Dispatcher.h"
#include "core/plugin/EnumConverters.h"
#include "core/plugin/NotifierFanOut.h"
#include "core/plugin/Plugin.h"
#include "core/plugin/RegisteredHandle.h"

namespace qen {
namespace core {

namespace {

using Registered = RegisteredHandle<__IntAnnotatorData, HostAnnotatorHandle, &__IntCoreGlobals::annotatorRegistry>;

const uint32_t kFlagBits = 0x7;

// Ends the record's implementation annotator: its host annotator goes inactive and the host-level
// data drops it before it is deleted, so no annotation message reaches it afterwards. An annotator
// ended from its own drawing callback is deleted when the run ends.
void endHostAnnotator(__IntAnnotatorData& data) {
  aip::Annotator* annotator = data.annotator;
  if (!annotator) return;
  annotator->deactivate();
  if (aip::PluginData* pluginData = livePluginData()) {
    // Taken out by name; a different annotator of that name goes back.
    aip::Annotator* removed = pluginData->removeAnnotatorByName(annotator->name());
    if (removed && removed != annotator) pluginData->addAnnotator(removed);
  }
  data.annotator = nullptr;
  utils::deleteAfterRuns(annotator);
}

// The dispatcher lets go of its copy of an annotator taken off the host, so an annotator of that name
// can be added again.
void forgetFrameworkAnnotator(const __IntAnnotatorData* record) {
  const Plugin* plugin = Plugin::instance();
  Dispatcher* dispatcher = plugin ? plugin->dispatcher() : nullptr;
  if (!dispatcher || !dispatcher->data) return;
  auto& annotators = dispatcher->data->annotators;
  for (auto& entry : annotators.items()) {
    if (!entry.second || entry.second->data != record) continue;
    Annotator* copy = entry.second;
    annotators.remove(entry.first);
    // A message being dispatched may still read it.
    utils::deleteAfterRuns(copy);
    return;
  }
}

}  // namespace

__IntAnnotatorData::~__IntAnnotatorData() { endHostAnnotator(*this); }

Annotator::Annotator() : data(new __IntAnnotatorData()) {}

Annotator::Annotator(const Annotator& other) : data(Registered::retain(other.data)) {}

Annotator::Annotator(aip::Annotator*& annotator) : Annotator() {
  if (!annotator || !annotator->handle() || !Registered::registry()) return;
  const HostAnnotatorHandle key = annotator->handle();
  if (__IntAnnotatorData* shared = Registered::share(key)) {
    Registered::release(data);
    data = shared;
    if (annotator != shared->annotator) delete annotator;  // handed over; the record holds its own
  } else {
    data->annotator = annotator;
    Registered::add(data, key);
  }
  annotator = nullptr;
}

Annotator::~Annotator() { Registered::release(data); }

Annotator& Annotator::operator=(const Annotator& other) {
  Registered::assign(data, other.data, this == &other);
  return *this;
}

bool Annotator::operator==(const Annotator& other) const {
  if (!data || !other.data) return !data && !other.data;
  if (!data->annotator || !other.data->annotator) return !data->annotator && !other.data->annotator;
  return data->key == other.data->key;
}

bool Annotator::operator!=(const Annotator& other) const { return !(*this == other); }

bool Annotator::isEmpty() const { return !impl(); }

void Annotator::removeFromHost() {
  if (!data || !Registered::registry()) return;
  endHostAnnotator(*data);
  Registered::remove(data);
  data->key = nullptr;
  forgetFrameworkAnnotator(data);
}

aip::Annotator* Annotator::impl() const { return data ? data->annotator : nullptr; }

HostAnnotatorHandle Annotator::hostHandle() const { return impl() ? impl()->handle() : nullptr; }

std::string Annotator::name() const { return impl() ? impl()->name() : std::string(); }

bool Annotator::isActive() const { return impl() && impl()->isActive(); }

void Annotator::setActive(bool active) {
  if (active)
    activate();
  else
    deactivate();
}

void Annotator::activate() {
  if (aip::Annotator* annotator = impl()) annotator->activate();
}

void Annotator::deactivate() {
  if (aip::Annotator* annotator = impl()) annotator->deactivate();
}

uint32_t Annotator::flags() const { return impl() ? impl()->flags() & kFlagBits : 0; }

void Annotator::setFlags(uint32_t flags) {
  if (aip::Annotator* annotator = impl()) annotator->setFlags(flags & kFlagBits);
}

Callback* Annotator::callback() const { return impl() ? impl()->callback() : nullptr; }

void Annotator::setCallback(const Callback& callback) {
  if (aip::Annotator* annotator = impl()) annotator->setCallback(cloneCallback(callback));
}

void Dispatcher::addAnnotator(const Annotator* annotator) {
  aip::PluginData* host = data ? livePluginData() : nullptr;
  if (!host || !annotator || annotator->isEmpty()) return;
  const std::string name = annotator->name();
  if (data->annotators.contains(name)) return;
  data->annotators.insert(name, new Annotator(*annotator));
  host->addAnnotator(annotator->data->annotator);
}

}  // namespace core
}  // namespace qen
