// "AI UID Suite", "AI UIDREF Suite", "AI UID Utils Suite" and "AI UID Pool Suite" over the
// dictionary model's unique ids (DictionarySuites.h): unique ids of the current document's art.
#include <string>

#include "hostsim/CappedLog.h"
#include "hostsim/Host.h"
#include "hostsim/suites/ArtSuites.h"
#include "hostsim/suites/DictionarySuites.h"
#include "hostsim/suites/UnicodeStringSuite.h"
#include "platform/host/AIUIDSuites.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

using Model = DictionaryModel;
using Kind = DictionaryModel::Kind;

constexpr const char* kUIDSuite = kHostSuiteName<AIUIDSuite>;
constexpr const char* kUIDREFSuite = kHostSuiteName<AIUIDREFSuite>;
constexpr const char* kUtilsSuite = kHostSuiteName<AIUIDUtilsSuite>;

Model& model() { return Host::current().state<Model>(); }

// Records the call; the injected failure, an invalid call for a handle the plug-in holds no
// reference to, else what `act` answers.
template <class Log, class T, class Act>
HostErr onHeld(const char* suite, int entry, const void* handle, Kind kind, Act act) {
  Host& host = Host::current();
  // Every call is appended to the model's capped sequence as the suite name and entry number,
  // before any failure injection, so failed calls are listed too.
  appendCapped(model().sequence, std::string(suite) + " " + std::to_string(entry));
  Log& log = host.state<Log>();
  // held gives null for a handle of another kind or one the plug-in holds no reference to, making
  // the entry an invalid call.
  return enterEntry(host, log, suite, entry, model().held<T>(handle, kind), act);
}

template <class Ref>
void answer(Ref* out, Model::Object& object) {
  *out = reinterpret_cast<Ref>(static_cast<Model::Object*>(model().handOut(&object)));
}

HostErr releaseUID(_AIUID* uid) {
  return onHeld<UIDLog, Model::UID>(kUIDSuite, 1, uid, Kind::UID, [](Model::UID& held) {
    // Release only lowers the count; nothing here frees the object at zero.
    --held.refs;
    return kHostNoErr;
  });
}

HostErr getUIDName(_AIUID* uid, HostUnicodeString name) {
  return onHeld<UIDLog, Model::UID>(kUIDSuite, 4, uid, Kind::UID, [&](Model::UID& held) {
    // The name is escaped before it is written; a failed write answers kBadParameter.
    return setHostStringText(Host::current(), name, escapedUIDName(held.name)) ? kHostNoErr : kBadParameter;
  });
}

HostErr makeUIDREF(_AIUID* uid, HostUIDRef* reference) {
  return onHeld<UIDLog, Model::UID>(kUIDSuite, 6, uid, Kind::UID, [&](Model::UID& held) {
    // A null output is checked inside the entry, so it answers kBadParameter rather than an
    // invalid call.
    if (!reference) return kBadParameter;
    Model::UIDRef& made = model().make<Model::UIDRef>();
    // The new reference points at the held UID, not at a copy.
    made.uid = &held;
    answer(reference, made);
    return kHostNoErr;
  });
}

HostErr releaseUIDREF(HostUIDRef reference) {
  return onHeld<UIDREFLog, Model::UIDRef>(kUIDREFSuite, 1, reference, Kind::UIDRef, [](Model::UIDRef& held) {
    --held.refs;
    return kHostNoErr;
  });
}

HostErr getUIDOfReference(HostUIDRef reference, _AIUID** uid) {
  return onHeld<UIDREFLog, Model::UIDRef>(kUIDREFSuite, 6, reference, Kind::UIDRef, [&](Model::UIDRef& held) {
    if (!uid) return kBadParameter;
    answer(uid, *held.uid);
    return kHostNoErr;
  });
}

HostErr getArtUID(HostArtHandle art, uint8_t create, _AIUID** uid) {
  Host& host = Host::current();
  // Logged by hand because this entry looks up art, not a held dictionary object.
  appendCapped(model().sequence, std::string(kUtilsSuite) + " 0");
  HostArtwork* artwork = currentArtwork();
  // Without a current document, or for art not in it, the handle is unknown.
  return enterEntry(host, host.state<UIDUtilsLog>(), kUtilsSuite, 0, artwork ? artwork->art(art) : nullptr,
                    [&](HostArt& held) {
                      if (!uid) return kBadParameter;
                      // With create zero and no UID yet, nothing is made and the call answers
                      // kNoSuchEntry.
                      Model::UID* found = model().uidOf(held, create != 0);
                      if (!found) return kNoSuchEntry;
                      answer(uid, *found);
                      return kHostNoErr;
                    });
}

// The art a reference names, while it lives in the current document.
HostErr getReferencedArt(HostUIDRef reference, HostArtHandle* art) {
  return onHeld<UIDUtilsLog, Model::UIDRef>(kUtilsSuite, 4, reference, Kind::UIDRef, [&](Model::UIDRef& held) {
    HostArtwork* artwork = currentArtwork();
    HostArt* named = held.uid->art;
    if (!art) return kBadParameter;
    // Art removed from, or living outside, the current document answers kNoSuchEntry even though
    // the reference is held.
    if (!artwork || !artwork->art(HostArtwork::handleOf(named))) return kNoSuchEntry;
    *art = HostArtwork::handleOf(named);
    return kHostNoErr;
  });
}

void install(Host& host) {
  AIUIDSuite uids;
  uids.Release = &releaseUID;
  uids.GetName = &getUIDName;
  uids.MakeUIDREF = &makeUIDREF;
  host.provide(uids);
  AIUIDREFSuite references;
  references.Release = &releaseUIDREF;
  references.GetUID = &getUIDOfReference;
  host.provide(references);
  AIUIDUtilsSuite utilities;
  utilities.GetArtUID = &getArtUID;
  utilities.GetReferencedArt = &getReferencedArt;
  host.provide(utilities);
  // The pool suite is provided default-constructed, with no entries set here.
  host.provide(AIUIDPoolSuite());
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
