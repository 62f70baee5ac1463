// The text-engine suites are acquired together, before the text model makes its first holder.
#pragma once

namespace qen {
namespace aip {

// Acquires, in one batch, every text-engine suite whose pointer is still null; once per plug-in
// session, so a suite the host does not provide is asked for once and stays null; the wrappers then
// refuse the calls that need it.
void acquireTextEngineSuites();

}  // namespace aip
}  // namespace qen
