/*
 * Defines the UID handle's copying, assignment and equality through the shared-holder macro, and
 * answers each query from the holder, neutral on an empty handle.
 */
#include "core/art/UID.h"

#include "core/art/Art.h"
#include "core/art/SharedHolderHandle.h"
#include "core/art/aipArt.h"
#include "core/art/aipDictionaryHolders.h"

namespace qen {
namespace core {

QEN_DEFINE_SHARED_HOLDER_HANDLE(UID, aip::UID, makeUID)

_AIUID* UID::hostUID() const { return holder ? holder->ref : nullptr; }

bool UID::isEmpty() const { return !holder; }

// The Art is built from the holder through artForUID, and the caller owns the new object.
Art* UID::art() const { return holder ? newArt(aip::artForUID(holder)) : nullptr; }

std::string UID::name() const { return holder ? aip::uidName(holder) : std::string(); }

}  // namespace core
}  // namespace qen
