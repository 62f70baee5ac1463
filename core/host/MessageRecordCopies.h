// The framework's copies of host message records: for each caller (and, for live effects, each
// selector) how a record is copied, what the copy owns and what a callback may write back.
//
// A copy holds the record's plain fields; fields the host keeps for itself stay zero. The
// annotation copy owns its own rectangle array, the tool copy its own event (none for the diameter
// selectors), the toolbox copy its own two host strings.
#pragma once

#include <string>

#include "platform/host/HostMessages.h"

namespace qen {
namespace aip {

struct RecordCopyRule {
  // A new copy of the host's record; throws ai::Error when the host fails to copy a string.
  void* (*copy)(const void* record, const std::string& selector);
  // Frees the copy and what it owns.
  void (*free)(void* copy, const std::string& selector);
  // Writes the copy's plain fields into the host's record; null for records never written back.
  void (*writeBack)(const void* copy, void* record, const std::string& selector);
};

// The rule for the pair, or null when its records are not copied.
const RecordCopyRule* recordCopyRule(const std::string& caller, const std::string& selector);

// The plain fields of a tool message (header, tool, cursor, pressure, stylus wheel, tilt, bearing and
// rotation) from one record into another.
void copyToolFields(const HostToolMessage& from, HostToolMessage& to);
// A new copy of the record's event; null without one and for the diameter selectors, which carry
// none.
HostToolEvent* copyToolEvent(const HostToolMessage& record, const std::string& selector);

}  // namespace aip
}  // namespace qen
