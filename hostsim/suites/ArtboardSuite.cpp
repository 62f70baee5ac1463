// "AI Artboard Suite" over the artboards of the open documents.
#include "hostsim/suites/ArtboardSuite.h"

#include "hostsim/Host.h"
#include "hostsim/suites/UnicodeStringSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

constexpr const char* kSuite = kHostSuiteName<AIArtboardSuite>;

template <class Handle, class Model>
Model* find(const std::map<Handle, std::unique_ptr<Model>>& models, Handle handle) {
  // Released lists and disposed properties have been erased, so their handles come back as null,
  // which enterEntry treats as invalid.
  auto found = models.find(handle);
  return found == models.end() ? nullptr : found->second.get();
}

// Logs entry `entry`; answers its injected failure, an invalid call for an unknown list, else what
// `act` answers for the list's document.
template <int Entry, class Act>
HostErr withList(HostArtboardList list, Act act) {
  Host& host = Host::current();
  ArtboardState& state = host.state<ArtboardState>();
  // The list holds only its document, so every call reads that document's artboards as they are
  // now, even after another document becomes current.
  return enterEntry(host, state, kSuite, Entry, find(state.lists, list),
                    [&](ArtboardListModel& model) { return act(state, *model.document); });
}

// The same for a properties object the host has filled.
template <int Entry, class Act>
HostErr withArtboard(HostArtboardProperties properties, Act act) {
  Host& host = Host::current();
  ArtboardState& state = host.state<ArtboardState>();
  ArtboardPropertiesModel* model = find(state.properties, properties);
  // An initialised but never filled properties object is passed as null, so reading or writing it
  // is an invalid call.
  return enterEntry(host, state, kSuite, Entry, model && model->filled ? model : nullptr,
                    [&](ArtboardPropertiesModel& filled) { return act(state, filled.artboard); });
}

HostErr initProperties(HostArtboardProperties* properties) {
  Host& host = Host::current();
  ArtboardState& state = host.state<ArtboardState>();
  if (HostErr error = enterEntry(host, state, kSuite, 0)) return error;
  if (!properties) return invalidCall(state);
  auto model = std::make_unique<ArtboardPropertiesModel>();
  *properties = reinterpret_cast<HostArtboardProperties>(model.get());
  state.properties[*properties] = std::move(model);
  return kHostNoErr;
}

HostErr disposeProperties(HostArtboardProperties properties) {
  Host& host = Host::current();
  ArtboardState& state = host.state<ArtboardState>();
  // Unlike the field entries, disposal accepts properties that were never filled.
  return enterEntry(host, state, kSuite, 2, find(state.properties, properties), [&](ArtboardPropertiesModel&) {
    state.properties.erase(properties);
    return kHostNoErr;
  });
}

HostErr getArtboardList(HostArtboardList* list) {
  Host& host = Host::current();
  ArtboardState& state = host.state<ArtboardState>();
  if (HostErr error = enterEntry(host, state, kSuite, 11)) return error;
  HostDocument* current = host.state<DocumentListState>().current;
  // A list can be fetched only while some document is current.
  if (!list || !current) return invalidCall(state);
  auto model = std::make_unique<ArtboardListModel>();
  model->document = current;
  *list = reinterpret_cast<HostArtboardList>(model.get());
  state.lists[*list] = std::move(model);
  return kHostNoErr;
}

HostErr releaseArtboardList(HostArtboardList list) {
  return withList<12>(list, [&](ArtboardState& state, HostDocument&) {
    // Erasing frees the list model only; the document and its artboards are untouched.
    state.lists.erase(list);
    return kHostNoErr;
  });
}

HostErr countArtboards(HostArtboardList list, int32_t* count) {
  return withList<15>(list, [&](ArtboardState& state, HostDocument& document) {
    if (!count) return invalidCall(state);
    *count = static_cast<int32_t>(document.artboards.size());
    return kHostNoErr;
  });
}

HostErr getActiveArtboardIndex(HostArtboardList list, int32_t* index) {
  return withList<16>(list, [&](ArtboardState& state, HostDocument& document) {
    if (!index) return invalidCall(state);
    *index = document.activeArtboard;
    return kHostNoErr;
  });
}

HostErr getArtboardProperties(HostArtboardList list, int32_t index, HostArtboardProperties properties) {
  return withList<19>(list, [&](ArtboardState& state, HostDocument& document) {
    ArtboardPropertiesModel* model = find(state.properties, properties);
    // The index must lie in [0, size): with 3 artboards, indexes 0 to 2 are accepted and 3 is
    // rejected.
    if (!model || index < 0 || index >= static_cast<int32_t>(document.artboards.size())) return invalidCall(state);
    // This is a copy, so later changes to the document's artboard are not seen through these
    // properties until they are filled again.
    model->artboard = document.artboards[static_cast<size_t>(index)];
    model->filled = true;
    // Document and index are kept so that setField can write changes back to the source artboard.
    model->document = &document;
    model->index = index;
    return kHostNoErr;
  });
}

// Copies one field of the artboard out.
template <int Entry, class Value, Value HostArtboard::*Field>
HostErr getField(HostArtboardProperties properties, Value* out) {
  return withArtboard<Entry>(properties, [&](ArtboardState& state, const HostArtboard& artboard) {
    if (!out) return invalidCall(state);
    *out = artboard.*Field;
    return kHostNoErr;
  });
}

// Stores one field of the artboard, in the properties and in the artboard they were filled from.
template <int Entry, class Value, Value HostArtboard::*Field>
HostErr setField(HostArtboardProperties properties, Value value) {
  Host& host = Host::current();
  ArtboardState& state = host.state<ArtboardState>();
  ArtboardPropertiesModel* model = find(state.properties, properties);
  return enterEntry(host, state, kSuite, Entry, model && model->filled ? model : nullptr,
                    [&](ArtboardPropertiesModel& filled) {
                      filled.artboard.*Field = value;
                      std::vector<HostArtboard>& artboards = filled.document->artboards;
                      // The index is checked again because deletions since filling may have
                      // shortened the list; the write-back is then skipped while the copy still
                      // changes.
                      if (filled.index >= 0 && static_cast<size_t>(filled.index) < artboards.size())
                        artboards[static_cast<size_t>(filled.index)].*Field = value;
                      return kHostNoErr;
                    });
}

HostErr setName(HostArtboardProperties properties, HostUnicodeString name) {
  Host& host = Host::current();
  // The text is read from the host string before the entry is logged or the properties are
  // checked.
  const std::string text = hostStringText(host, name);
  return setField<8, std::string, &HostArtboard::name>(properties, text);
}

HostErr deleteArtboard(HostArtboardList list, int32_t index) {
  return withList<14>(list, [&](ArtboardState& state, HostDocument& document) {
    // The last artboard stays.
    if (index < 0 || static_cast<size_t>(index) >= document.artboards.size() || document.artboards.size() == 1)
      return invalidCall(state);
    document.artboards.erase(document.artboards.begin() + index);
    // Only an active index that now falls past the end is reset. For example, with 3 artboards,
    // active 2 and index 0 deleted, the size drops to 2 and the active index becomes 0.
    if (document.activeArtboard >= static_cast<int32_t>(document.artboards.size())) document.activeArtboard = 0;
    return kHostNoErr;
  });
}

void install(Host& host) {
  AIArtboardSuite suite;
  suite.InitArtboardProperties = &initProperties;
  suite.DisposeArtboardProperties = &disposeProperties;
  suite.GetPosition = &getField<3, HostRealRect, &HostArtboard::bounds>;
  // The unary plus turns the capture-free lambda into the plain function pointer the suite field
  // needs. A failed write into the caller's string is reported as an invalid call.
  suite.GetName = +[](HostArtboardProperties properties, HostUnicodeString name) {
    return withArtboard<7>(properties, [&](ArtboardState& state, const HostArtboard& artboard) {
      return setHostStringText(Host::current(), name, artboard.name) ? kHostNoErr : invalidCall(state);
    });
  };
  suite.GetArtboardList = &getArtboardList;
  suite.ReleaseArtboardList = &releaseArtboardList;
  suite.CountArtboards = &countArtboards;
  suite.GetActiveArtboardIndex = &getActiveArtboardIndex;
  suite.GetArtboardProperties = &getArtboardProperties;
  suite.GetRulerOrigin = &getField<20, HostRealPoint, &HostArtboard::rulerOrigin>;
  // Setters go through the same filled-properties check as getters, so they also fail on an
  // unfilled object.
  suite.SetPosition = &setField<4, HostRealRect, &HostArtboard::bounds>;
  suite.SetName = &setName;
  suite.DeleteArtboard = &deleteArtboard;
  suite.SetRulerOrigin = &setField<21, HostRealPoint, &HostArtboard::rulerOrigin>;
  host.provide(suite);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
