// The artwork of ArtworkFixture with the host's dictionary model at hand: dictionaries and unique
// ids of its art as the public handles, and the model's own view of them.
#pragma once

#include <string>

#include "core/art/Dictionary.h"
#include "core/art/UID.h"
#include "core/art/aipDictionaryHolders.h"
#include "hostsim/suites/DictionarySuites.h"
#include "platform/host/AIArraySuite.h"
#include "platform/host/AIUIDSuites.h"
#include "platform/host/SuiteList.h"
#include "tests/core/art/ArtworkFixture.h"

namespace testsupport {

class DictionaryFixture : public ArtworkFixture {
 protected:
  // The dictionary of the named art, as the art's dictionary operation hands it out.
  qen::core::ai::Dictionary dictionaryOf(const std::string& name) {
    qen::aip::IllustratorDictionary* holder = qen::aip::IllustratorDictionary::ofArt(handle(name));
    qen::core::ai::Dictionary made = qen::core::ai::makeDictionary(holder);
    if (holder) holder->release();
    return made;
  }
  qen::core::UID uidOf(const std::string& name) {
    qen::aip::UID* holder = qen::aip::uidForArt(handle(name));
    qen::core::UID made = qen::core::makeUID(holder);
    if (holder) holder->release();
    return made;
  }
  hostsim::DictionaryModel& values() { return host->state<hostsim::DictionaryModel>(); }
  hostsim::DictionaryModel::Dictionary& modelOf(const std::string& name) { return values().dictionaryOf(model(name)); }
  // Stores an entry the plug-in cannot make itself (binary, art style, plain unique id) in the
  // model's dictionary of the art.
  void storeRaw(const std::string& art, const std::string& key, int32_t type) {
    hostsim::DictionaryModel::Entry& entry = values().makeEntry(type);
    if (type == kHostUIDEntry) entry.uid = values().uidOf(model(art), true);
    modelOf(art).items[key] = &entry;
  }
  int calls(const char* suite) {
    int count = 0;
    const std::string prefix = std::string(suite) + " ";
    for (const std::string& call : values().sequence) count += call.compare(0, prefix.size(), prefix) == 0;
    return count;
  }
  int dictionaryCalls() { return calls(kHostSuiteName<AIDictionarySuite>); }
  // Every reference the plug-in holds has been given back.
  bool balanced() { return values().outstandingReferences() == 0; }
  void closeDocument() { host->state<hostsim::DocumentListState>().close(*document); }
};

}  // namespace testsupport
