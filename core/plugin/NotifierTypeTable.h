// Host notifier names and their notifier type codes, both ways.
#pragma once

#include <cstdint>
#include <string>

namespace qen {
namespace core {

// A notifier type: one of the host's notifier names by code. 0 is no type; 184 to 187 are the
// artboard notifications the framework makes itself.
enum NotifierType : int32_t {
  NoNotifierType = 0,
  ArtObjectsChangedNotifierType = 11,
  DocumentAboutToCloseNotifierType = 200,
  DocumentOpenedNotifierType = 220,
  FontListChangedNotifierType = 450,
};

// The code of a host notifier name; 0 for an unknown name or while the core globals record can't be
// reached. The first lookup of a plug-in fills the record's map.
NotifierType buildNotifierTypeMap(const std::string& name);

// The host notifier name of a code; "" for a code without one.
std::string notifierTypeName(NotifierType type);

}  // namespace core
}  // namespace qen
