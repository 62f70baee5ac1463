// The white-overprint scan of the current document.
#pragma once

#include <memory>

namespace qen {
namespace core {
class Art;
}
}  // namespace qen

namespace melq {

// Scans the current document; manual (the menu item) reports every outcome, silent (a document
// was opened) only a finding or nothing.
void scanDocument(bool manual);
// Adds the art to the host selection, unlocking and showing it unless locked and hidden art is
// left out of the scan.
void selectHit(std::shared_ptr<qen::core::Art> art);

}  // namespace melq
