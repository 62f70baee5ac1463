// The artboard notifications the framework makes itself: the host has no notifier for changes to a
// document's artboards, so a timer on the dispatcher record compares the current document's
// artboards with a snapshot and runs the notifiers attached for each kind of change it finds.
#pragma once

#include "core/plugin/NotifierTypeTable.h"

namespace qen {
namespace core {

constexpr NotifierType ArtboardAddedNotifierType = static_cast<NotifierType>(184);
constexpr NotifierType ArtboardRemovedNotifierType = static_cast<NotifierType>(185);
// Bounds, ruler origin or name.
constexpr NotifierType ArtboardChangedNotifierType = static_cast<NotifierType>(186);
constexpr NotifierType ActiveArtboardChangedNotifierType = static_cast<NotifierType>(187);

bool isArtboardNotifierType(NotifierType type);

}  // namespace core
}  // namespace qen
