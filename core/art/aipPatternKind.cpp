// The kind of a pattern handle, told by which of the host's pattern entries reads it back.
#include "core/art/aipPattern.h"

#include "core/art/Pattern.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIEntrySuite.h"

namespace qen {
namespace aip {

namespace {

using MakeEntry = HostEntryRef (*AIEntrySuite::*)(HostPatternHandle);
using ReadEntry = HostErr (*AIEntrySuite::*)(HostEntryRef, HostPatternHandle*);

struct EntryKind {
  int32_t kind;
  MakeEntry make;
  ReadEntry read;
};

const EntryKind kPlain{core::PlainPatternKind, &AIEntrySuite::FromPattern, &AIEntrySuite::ToPattern};
const EntryKind kSymbol{core::SymbolPatternKind, &AIEntrySuite::FromSymbolPattern, &AIEntrySuite::ToSymbolPattern};
const EntryKind kThird{core::ThirdPatternKind, &AIEntrySuite::FromPatternKind30, &AIEntrySuite::ToPatternKind30};

// An entry made by `made` is read back as each kind of `reads` in turn; every read consumes the
// reference added before it, and the entry's own reference goes at the end. The first kind read
// back; -1 when the host made no entry or read it back as none.
int32_t readBack(const AIEntrySuite& entries, HostPatternHandle handle, const EntryKind& made,
                 const EntryKind* const (&reads)[3]) {
  HostEntryRef entry = (entries.*made.make)(handle);
  if (!entry) return -1;
  int32_t found = -1;
  for (const EntryKind* read : reads) {
    QEN_HOST_CALL(&entries, AddRef, entry);
    HostPatternHandle out = nullptr;
    if (QEN_HOST_ENTRY_CALL(&entries, read->read, entry, &out) && out) {
      found = read->kind;
      break;
    }
  }
  QEN_HOST_CALL(&entries, Release, entry);
  return found;
}

}  // namespace

int32_t Pattern::patternKind() const {
  const AIEntrySuite* entries = hostSuite<AIEntrySuite>();
  if (!valid_ || !entries) return core::NoPatternKind;
  const EntryKind* const fromThird[3] = {&kSymbol, &kPlain, &kThird};
  const EntryKind* const fromSymbol[3] = {&kThird, &kPlain, &kSymbol};
  const EntryKind* const fromPlain[3] = {&kThird, &kSymbol, &kPlain};
  int32_t kind = readBack(*entries, handle_, kThird, fromThird);
  if (kind < 0) kind = readBack(*entries, handle_, kSymbol, fromSymbol);
  if (kind < 0) kind = readBack(*entries, handle_, kPlain, fromPlain);
  return kind < 0 ? core::NoPatternKind : kind;
}

}  // namespace aip
}  // namespace qen
