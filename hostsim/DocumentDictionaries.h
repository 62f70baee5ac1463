// The per-art dictionaries and unique ids of document files (docs/document-format.md): an art's "uid"
// names its unique id (unique in the document) and its "dictionary" holds its dictionary's entries.
#pragma once

namespace hostsim {

class DocumentBuild;
class DocumentValue;
struct HostArt;

// Reads the art's "uid" and "dictionary" members, checked now; the host's dictionary model holds
// them once the document is committed.
void readArtDictionary(DocumentBuild& build, HostArt& art, const DocumentValue& description);

}  // namespace hostsim
