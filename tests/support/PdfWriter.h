// A small PDF writer for tests: objects as text, uncompressed streams, pages with their resources,
// and a correct cross-reference table and trailer. Each test writes its own content stream, so the
// file it opens is readable in the test itself.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace testpdf {

// "n 0 R", a reference to object `number`.
std::string ref(int number);

class PdfWriter {
 public:
  PdfWriter();

  // Adds an object whose body is `body` (a dictionary, array, number, ...); returns its number.
  int add(const std::string& body);
  // Reserves an object number for an object set later with `set` (for objects that refer to each
  // other).
  int reserve();
  void set(int number, const std::string& body);
  // Adds a stream object: `dictionaryEntries` go inside its dictionary beside /Length, which the
  // writer computes; `data` is written as it stands (no filter unless the entries name one).
  int addStream(const std::string& dictionaryEntries, const std::string& data);

  // Adds a page painting `content`, with `resources` as the inside of its /Resources dictionary
  // (e.g. "/ExtGState << /G1 5 0 R >>") and `boxes` as its page boxes; returns the page's object.
  int addPage(const std::string& content, const std::string& resources = std::string(),
              const std::string& boxes = "/MediaBox [0 0 200 200]");
  // Entries added to the catalogue (e.g. "/OCProperties << ... >>", "/OutputIntents [...]").
  void addCatalogEntries(const std::string& entries);
  // Entries added to the trailer (e.g. "/Encrypt 9 0 R /ID [<..> <..>]").
  void addTrailerEntries(const std::string& entries);

  // Resources a test often needs.
  // A standard-14 font (e.g. "Helvetica") with a named /Encoding (e.g. "WinAnsiEncoding").
  int addStandardFont(const std::string& baseFont, const std::string& encoding = "WinAnsiEncoding");
  // A standard-14 font whose single-byte codes map to Unicode through a /ToUnicode CMap:
  // `unicodeByCode` maps a code to its UTF-16BE text in hex (e.g. {0x01, "0054"}).
  int addFontWithToUnicode(const std::string& baseFont, const std::map<int, std::string>& unicodeByCode);
  // A form XObject with its bounding box, content and resources; `extraEntries` go into its
  // dictionary (e.g. "/Group << /S /Transparency /K true >>").
  int addForm(const std::string& bbox, const std::string& content, const std::string& resources = std::string(),
              const std::string& extraEntries = std::string());
  // An image XObject of `width` × `height` samples in `colorSpace` ("/DeviceGray", "6 0 R", ...).
  int addImage(int width, int height, const std::string& colorSpace, int bitsPerComponent, const std::string& samples);

  // The whole file.
  std::string bytes() const;
  // Writes the file under the test output folder ("pdf/<name>") and returns its path.
  std::string writeFile(const std::string& name) const;

 private:
  std::vector<std::string> objects_;  // body of object i + 1
  std::vector<int> pages_;
  int catalog_;
  int pageTree_;
  std::string catalogEntries_;
  std::string trailerEntries_;
};

}  // namespace testpdf
