// The artboards and views sections of document files (docs/document-format.md).
#pragma once

namespace hostsim {

class DocumentBuild;
class DocumentValue;

// Reads "artboards" and "views" into the staged document; absent sections keep the defaults.
void readArtboardsAndViews(DocumentBuild& build, const DocumentValue& root);

}  // namespace hostsim
