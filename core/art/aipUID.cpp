/*
 * Ties host unique ids to the current document and wraps them in UID holders. UIDDocumentScope
 * keeps the current document handle in the framework globals as the UID pool, with a depth count
 * so nested scopes share one host lookup; every lookup here opens a scope and gives up when it has
 * no document. UID holders are kept in a registry of the framework globals, keyed by host
 * reference. uidReference makes a host reference that artForUID releases after resolving it to
 * art.
 */
#include "core/art/aipArt.h"
#include "core/art/aipDictionaryHolders.h"
#include "core/art/aipHolderScheme.h"
#include "core/art/aipUIDNames.h"
#include "core/host/ErrorReport.h"
#include "core/host/FrameworkGlobals.h"
#include "core/host/HostCall.h"
#include "core/host/HostString.h"
#include "core/host/aiError.h"
#include "platform/host/AIDocumentSuite.h"
#include "platform/host/AIRuntimeSuite.h"
#include "platform/host/AIUIDSuites.h"

namespace qen {
namespace aip {

namespace {

// Acquires the four unique-id suites; called after the document check in each lookup that needs
// them.
void acquireUIDSuites() { acquireSuites<AIUIDPoolSuite, AIUIDSuite, AIUIDREFSuite, AIUIDUtilsSuite>(); }

}  // namespace

// Does nothing without framework globals. Asks the host for the current document only when no pool
// is cached, so an enclosing scope's document is reused.
UIDDocumentScope::UIDDocumentScope() {
  FrameworkGlobals* globals = existingFrameworkGlobals();
  if (!globals) return;
  if (!globals->uidPool) {
    acquireSuites<AIRuntimeSuite, AIDocumentSuite>();
    const AIDocumentSuite* documents = hostSuite<AIDocumentSuite>();
    HostDocumentHandle document = nullptr;
    // A missing document suite and a failed host call both leave the document null.
    if (!documents || !QEN_HOST_CALL(documents, GetCurrentDocument, &document)) document = nullptr;
    globals->uidPool = reinterpret_cast<_AIUIDPool*>(document);
    // No document cached: the depth stays as it was, and this scope is never left.
    if (!globals->uidPool) return;
  }
  // Only entered scopes add to the depth, so only they take it off again.
  ++globals->uidPoolDepth;
  entered_ = true;
}

// Two nested scopes take the depth 0 to 1 to 2; the inner exit leaves 1 and keeps the pool, and
// the outer exit reaches 0 and clears the pool, so the next outermost scope asks the host again.
UIDDocumentScope::~UIDDocumentScope() {
  FrameworkGlobals* globals = existingFrameworkGlobals();
  if (!entered_ || !globals) return;
  if (--globals->uidPoolDepth < 1) {
    globals->uidPoolDepth = 0;
    globals->uidPool = nullptr;
  }
}

// Each holder registers itself under its host reference when built.
UID::UID(_AIUID* reference) : ref(reference) { registry().insert(ref, this); }

utils::Map<_AIUID*, UID*>& UID::registry() { return frameworkGlobals().uidsByRef; }

// Null for a null reference or when no document is open; the suites are acquired only after both
// checks.
UID* UID::getOrCreate(_AIUID* ref) {
  if (!ref) return nullptr;
  UIDDocumentScope scope;
  if (!scope.hasDocument()) return nullptr;
  acquireUIDSuites();
  return getOrCreateHolder<UID>(ref, [](_AIUID* made) { return new UID(made); });
}

// The lambda releases a host reference through the unique-id suite, and only when that suite is
// present.
UID* UID::adoptHostReference(_AIUID* ref) {
  return adoptReference<UID>(ref, [](_AIUID* extra) {
    if (const AIUIDSuite* uids = hostSuite<AIUIDSuite>()) QEN_HOST_CALL(uids, Release, extra);
  });
}

// The release lambda opens its own document scope and releases the host reference only when a
// document and the suite are both there.
void UID::release() {
  releaseHostHolder(this, [](_AIUID* reference) {
    UIDDocumentScope scope;
    const AIUIDSuite* uids = hostSuite<AIUIDSuite>();
    if (scope.hasDocument() && uids) QEN_HOST_CALL(uids, Release, reference);
  });
}

UID* uidForArt(HostArtHandle art) {
  if (!art) return nullptr;
  UIDDocumentScope scope;
  if (!scope.hasDocument()) return nullptr;
  acquireUIDSuites();
  const AIUIDUtilsSuite* utilities = hostSuite<AIUIDUtilsSuite>();
  _AIUID* uid = nullptr;
  // The uid stays null when the suite is missing or the host writes nothing, and that null still
  // goes to adoptHostReference.
  if (utilities) QEN_HOST_CALL(utilities, GetArtUID, art, 1, &uid);
  return UID::adoptHostReference(uid);
}

UID* uidFromReference(HostUIDRef reference) {
  if (!reference) return nullptr;
  UIDDocumentScope scope;
  if (!scope.hasDocument()) return nullptr;
  acquireUIDSuites();
  const AIUIDREFSuite* references = hostSuite<AIUIDREFSuite>();
  _AIUID* uid = nullptr;
  if (references) QEN_HOST_CALL(references, GetUID, reference, &uid);
  return UID::adoptHostReference(uid);
}

// The returned host reference belongs to the caller; artForUID releases the one it gets.
HostUIDRef uidReference(const UID* uid) {
  if (!uid) return nullptr;
  UIDDocumentScope scope;
  const AIUIDSuite* uids = hostSuite<AIUIDSuite>();
  if (!scope.hasDocument() || !uids) return nullptr;
  HostUIDRef reference = nullptr;
  QEN_HOST_CALL(uids, MakeUIDREF, uid->ref, &reference);
  return reference;
}

Art* artForUID(const UID* uid) {
  UIDDocumentScope scope;
  if (!scope.hasDocument()) return nullptr;
  // uidReference opens a nested scope, which reuses the document cached by this one.
  HostUIDRef reference = uidReference(uid);
  const AIUIDUtilsSuite* utilities = hostSuite<AIUIDUtilsSuite>();
  if (!reference || !utilities) return nullptr;
  HostArtHandle art = nullptr;
  const bool found = QEN_HOST_CALL(utilities, GetReferencedArt, reference, &art);
  // Released before the result is checked, so it goes back whether or not the host found art.
  if (const AIUIDREFSuite* references = hostSuite<AIUIDREFSuite>()) QEN_HOST_CALL(references, Release, reference);
  if (!found || !art) return nullptr;
  // Each call allocates a fresh Art for the host handle.
  return new Art(art);
}

// Opens no document scope and needs framework globals. The empty UTF-8 host string is the output
// that GetName fills; an ai::Error is reported and gives an empty name.
std::string uidName(const UID* uid) {
  const AIUIDSuite* uids = hostSuite<AIUIDSuite>();
  if (!uid || !existingFrameworkGlobals() || !uids) return std::string();
  try {
    HostString name = HostString::fromBytes("", kHostUtf8Encoding);
    QEN_HOST_CALL(uids, GetName, uid->ref, name.handle());
    return unescapeUIDName(hostStringToUtf8(name));
  } catch (const ai::Error&) {
    reportCaughtException("uidName");
    return std::string();
  }
}

}  // namespace aip
}  // namespace qen
