// The art walk of Path Counter.
#pragma once

namespace pathcounter {

// The paths of the current document's layers and their sub-layers, 0 without a document: with
// `compoundAsOne` a compound path counts once, else each of its paths counts; with `selectedOnly`
// only selected art counts.
int countPaths(bool compoundAsOne, bool selectedOnly);

}  // namespace pathcounter
