/*
 * Builds a PDF file in memory as a list of object bodies, numbered from 1 in the order they are
 * added. The constructor reserves objects 1 and 2 for the catalog and page tree. bytes() writes
 * their bodies only at the end, once every page and catalog entry is known. The add helpers return
 * object numbers, which callers turn into references with ref(). bytes() lays the objects out in
 * number order, records each one's byte offset and builds the cross-reference table and trailer
 * from those offsets.
 */
#include "tests/support/PdfWriter.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/support/TestOutput.h"

namespace testpdf {

std::string ref(int number) { return std::to_string(number) + " 0 R"; }

// This must run before any other add, so the catalog is object 1 and the page tree is object 2;
// bytes() replaces their empty bodies.
PdfWriter::PdfWriter() {
  catalog_ = reserve();
  pageTree_ = reserve();
}

// Numbers are one-based because this returns the size after the push, so the first object is 1;
// set() and bytes() subtract 1 to index.
int PdfWriter::add(const std::string& body) {
  objects_.push_back(body);
  return static_cast<int>(objects_.size());
}

int PdfWriter::reserve() { return add(std::string()); }

void PdfWriter::set(int number, const std::string& body) { objects_.at(static_cast<size_t>(number) - 1) = body; }

int PdfWriter::addStream(const std::string& dictionaryEntries, const std::string& data) {
  // /Length counts only the bytes of data: "q Q" gives /Length 3, and the newline before endstream
  // is not counted.
  return add("<< " + dictionaryEntries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
             "\nendstream");
}

int PdfWriter::addPage(const std::string& content, const std::string& resources, const std::string& boxes) {
  // The content stream is added first so the page body can refer to it; pages_ keeps the order
  // that bytes() uses for /Kids.
  const int contents = addStream(std::string(), content);
  const int page = add("<< /Type /Page /Parent " + ref(pageTree_) + " " + boxes + " /Resources << " + resources +
                       " >> /Contents " + ref(contents) + " >>");
  pages_.push_back(page);
  return page;
}

void PdfWriter::addCatalogEntries(const std::string& entries) { catalogEntries_ += " " + entries; }

void PdfWriter::addTrailerEntries(const std::string& entries) { trailerEntries_ += " " + entries; }

int PdfWriter::addStandardFont(const std::string& baseFont, const std::string& encoding) {
  return add("<< /Type /Font /Subtype /Type1 /BaseFont /" + baseFont + " /Encoding /" + encoding + " >>");
}

int PdfWriter::addFontWithToUnicode(const std::string& baseFont, const std::map<int, std::string>& unicodeByCode) {
  std::ostringstream cmap;
  cmap << "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
          "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
          "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
          "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n"
       << unicodeByCode.size() << " beginbfchar\n";
  for (const auto& [code, unicode] : unicodeByCode) {
    char hex[8];
    // The codespace is one byte, so only the low byte of each code is written: 0x141 becomes <41>.
    std::snprintf(hex, sizeof hex, "%02X", code & 0xff);
    cmap << "<" << hex << "> <" << unicode << ">\n";
  }
  cmap << "endbfchar\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";
  const int toUnicode = addStream(std::string(), cmap.str());
  return add("<< /Type /Font /Subtype /Type1 /BaseFont /" + baseFont + " /ToUnicode " + ref(toUnicode) + " >>");
}

int PdfWriter::addForm(const std::string& bbox, const std::string& content, const std::string& resources,
                       const std::string& extraEntries) {
  return addStream(
      "/Type /XObject /Subtype /Form /BBox " + bbox + " /Resources << " + resources + " >> " + extraEntries, content);
}

int PdfWriter::addImage(int width, int height, const std::string& colorSpace, int bitsPerComponent,
                        const std::string& samples) {
  return addStream("/Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " +
                       std::to_string(height) + " /ColorSpace " + colorSpace + " /BitsPerComponent " +
                       std::to_string(bitsPerComponent),
                   samples);
}

std::string PdfWriter::bytes() const {
  // The catalog and page tree are filled on a copy, so bytes() stays const and can run again after
  // more pages are added.
  std::vector<std::string> bodies = objects_;
  std::string kids;
  for (int page : pages_) kids += ref(page) + " ";
  bodies[static_cast<size_t>(catalog_) - 1] = "<< /Type /Catalog /Pages " + ref(pageTree_) + catalogEntries_ + " >>";
  bodies[static_cast<size_t>(pageTree_) - 1] =
      "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages_.size()) + " >>";

  std::string out = "%PDF-1.7\n%\xe2\xe3\xcf\xd3\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < bodies.size(); ++i) {
    offsets.push_back(out.size());
    // A reserved object that was never set is written as null, so its number still names an
    // object.
    const std::string& body = bodies[i].empty() ? std::string("null") : bodies[i];
    out += std::to_string(i + 1) + " 0 obj\n" + body + "\nendobj\n";
  }
  const size_t xref = out.size();
  // Entry 0 is the head of the free list, so both the table and /Size count one more than the
  // objects.
  out += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char line[24];
    // Each entry is exactly 20 bytes: a ten-digit offset, a five-digit generation, "n" and a
    // two-byte end of line.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(bodies.size() + 1) + " /Root " + ref(catalog_) + trailerEntries_ +
         " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return out;
}

std::string PdfWriter::writeFile(const std::string& name) const {
  const std::string path = testsupport::testOutputFolder("pdf") + "/" + name;
  // Binary mode keeps line ends as written, so the recorded offsets still match the file.
  std::ofstream(path, std::ios::binary) << bytes();
  return path;
}

}  // namespace testpdf
