// The patterns and art styles sections of document files (docs/document-format.md).
#pragma once

namespace hostsim {

class DocumentBuild;
class DocumentValue;
struct HostArt;

// Reads "patterns" and "artStyles"; each is defined in the host when the document is committed.
void readPatternsAndStyles(DocumentBuild& build, const DocumentValue& root);
// A pattern paint ({"pattern": "name", …}), checked; the name must be a pattern of `build`'s
// document when a build is given.
void checkPatternPaint(const DocumentValue& paint, const DocumentBuild* build);
// An art's "style", which must name an art style of the document; the art shows it once the
// document is committed.
void readArtStyleOfArt(DocumentBuild& build, HostArt& art, const DocumentValue& style);

}  // namespace hostsim
