// The preflight's mend (--fix DIR): in the checked file's host, with the plug-in's hits selected, the
// user turns off the overprint of each hit's white paints (those that vanish on press, or all with
// --fix-all) and the host saves the document as DIR/NAME.pdf. The written file is read back before
// it takes that name: a file that paints any art with other overprints than the mended document has
// (a hit still overprinting, or art no hit names changed) is removed, a file of that name is left as
// it was, and nothing is mended. A file with nothing to mend is not written; one written over a file
// of its name says so, and so does one whose signatures do not cover it. What the save refuses
// (content read in part, a certification that forbids changes, ...) is not mended.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hostsim {

class Host;
struct HostDocument;
struct DocumentOpenOptions;

namespace preflight {

struct Hit;

struct MendReport {
  // One hit mended: its number and the sides whose overprint was turned off ("fill", "stroke").
  struct Mended {
    int hit = 0;
    std::vector<std::string> sides;
  };
  std::vector<Mended> hits;
  std::string file;   // the file written; "" when nothing was
  std::string error;  // why the file could not be written, or was removed after it was read back
  // The file written took the place of one of that name.
  bool replaced = false;
  // The signature fields of the file whose signatures do not cover the file written.
  std::vector<std::string> signatures;
  // The pictures of the written file's pages with mended objects (--pictures).
  std::vector<std::string> pictures;
};

// Called with the mend as it stands once the written file takes its name (`written`, read back and
// synced, under its temporary name): the rename follows at once.
using BeforeRename = std::function<void(MendReport& mend, const std::string& written)>;

// Mends the document's selected hits (`hits`, as describeSelection numbered them), saves it as
// `path` and reads that back with the `options` the document was opened with.
MendReport mendHits(Host& host, HostDocument& document, const std::vector<Hit>& hits, const std::string& path, bool all,
                    const DocumentOpenOptions& options, const BeforeRename& beforeRename = BeforeRename());

// The hits among `hits` the mend changed.
std::vector<Hit> mendedHits(const MendReport& report, const std::vector<Hit>& hits);

// The pages with mended objects of the mended file, read from `written` (its name or the temporary
// one it has until then), drawn into `folder` as NAME-mended-p<page>.png, each mended object
// outlined and numbered as its hit among `hits`; each picture not written goes to `failures`.
void drawMendedPictures(MendReport& report, const std::string& written, const std::vector<Hit>& hits,
                        const std::string& folder, const std::string& name, double resolution,
                        std::vector<std::string>& failures);

// The report's lines under a file's hits: what was mended into which file, or why nothing was.
std::string mendText(const MendReport& report);

}  // namespace preflight
}  // namespace hostsim
