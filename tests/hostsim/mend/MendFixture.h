// A host that opens a PDF the test writes, selects art as the plug-in would, turns its overprint
// off, saves the file back and opens the saved file again to compare.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/DocumentOverprint.h"
#include "hostsim/pdf/PdfContentTokens.h"
#include "hostsim/pdf/PdfSave.h"
#include "platform/host/HostArt.h"
#include "tests/hostsim/pdf/PdfFixture.h"
#include "tests/support/TestOutput.h"

namespace mendtest {

using hostsim::HostArt;
using pdftest::PdfWriter;
using testpdf::ref;

// The ExtGState of white paint set to overprint, and the colours the pages use.
constexpr char kOverprintState[] = "<< /Type /ExtGState /OP true /op true /OPM 1 >>";

// A command's standard output.
inline std::string commandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t count = 0;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, count);
    pclose(pipe);
  }
  return out;
}

inline std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The file with an incremental update appended that gives object `number` the body `body`.
inline std::string withUpdate(const std::string& bytes, int number, const std::string& body) {
  std::smatch found;
  std::regex_search(bytes, found, std::regex("/Size (\\d+) /Root (\\d+ 0 R)"));
  const size_t start = bytes.rfind("startxref\n") + 10;
  const std::string previous = bytes.substr(start, bytes.find('\n', start) - start);
  std::string out = bytes;
  const size_t offset = out.size();
  out += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
  const size_t xref = out.size();
  char line[24];
  std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
  out += "xref\n" + std::to_string(number) + " 1\n" + line + "trailer\n<< /Size " + found[1].str() + " /Root " +
         found[2].str() + " /Prev " + previous + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return out;
}

// The number of ExtGStates set in the file's streams (uncompressed by qpdf), each checked to stand
// where an operator may: not between a path's construction and its painting.
inline int statesSetInPlace(const std::string& path) {
  const std::string qdf = commandOutput("qpdf --qdf --object-streams=disable '" + path + "' -");
  int states = 0;
  for (size_t at = qdf.find("stream\n"); at != std::string::npos; at = qdf.find("stream\n", at)) {
    at += 7;
    const size_t end = qdf.find("endstream", at);
    if (end == std::string::npos) break;
    const std::string content = qdf.substr(at, end - at);
    const hostsim::PdfContentTokens tokens = hostsim::tokenizeContent(content);
    for (size_t i = 0; i < tokens.operators.size(); ++i) {
      if (hostsim::operatorName(content, tokens.operators[i]) != "gs") continue;
      ++states;
      EXPECT_FALSE(i > 0 && (tokens.operators[i - 1].classes & hostsim::kPdfPathConstruction))
          << "gs inside a path's construction: " << content;
    }
    at = end;
  }
  return states;
}

class MendFixture : public pdftest::PdfFixture {
 protected:
  struct Overprints {
    bool fill;
    bool stroke;
    bool operator==(const Overprints& other) const { return fill == other.fill && stroke == other.stroke; }
  };
  using Model = std::map<std::string, Overprints>;

  // Every art's overprints in the open document, by name.
  Model model() {
    Model out;
    for (const HostArt* each : document->artwork.allArt()) {
      const hostsim::ArtOverprints now = hostsim::artOverprints(host, *each);
      out[each->name] = Overprints{now.fill, now.stroke};
    }
    return out;
  }

  // Opens `path`, selects `arts`, turns off the fill and/or stroke overprint and saves `name`.pdf;
  // the saved path, "" with `error` set when refused.
  std::string mend(const std::string& path, const std::vector<std::string>& arts, bool fill, bool stroke,
                   const std::string& name) {
    document = hostsim::openDocumentFile(host, path, &error);
    if (!document) return std::string();
    original = model();
    for (const std::string& each : arts) {
      HostArt* found = art(each);
      EXPECT_NE(found, nullptr) << each;
      if (found) found->attributes |= kHostArtSelected;
    }
    lines.clear();
    if (fill) lines = hostsim::setSelectedOverprint(host, *document, false, false);
    if (stroke) {
      const std::vector<std::string> more = hostsim::setSelectedOverprint(host, *document, true, false);
      lines.insert(lines.end(), more.begin(), more.end());
    }
    const std::string saved = testsupport::testOutputFolder("mend") + "/" + name + ".pdf";
    std::remove(saved.c_str());
    error.clear();
    if (!hostsim::savePdfDocument(host, *document, saved, &error, &result)) return std::string();
    return saved;
  }

  // Opens the mended file and checks each art overprints as in the original, but the mended ones on
  // the sides turned off.
  void expectOnlyMendedChanged(const std::string& saved, const std::vector<std::string>& arts, bool fill, bool stroke) {
    document = hostsim::openDocumentFile(host, saved, &error);
    ASSERT_NE(document, nullptr) << error;
    Model expected = original;
    for (const std::string& each : arts) {
      if (fill) expected[each].fill = false;
      if (stroke) expected[each].stroke = false;
    }
    EXPECT_EQ(model().size(), expected.size());
    for (const auto& [name, overprints] : model()) {
      ASSERT_TRUE(expected.count(name)) << name;
      EXPECT_TRUE(overprints == expected[name])
          << name << ": fill " << overprints.fill << " stroke " << overprints.stroke << ", expected fill "
          << expected[name].fill << " stroke " << expected[name].stroke;
    }
  }

  Model original;
  std::vector<std::string> lines;
  hostsim::PdfSaveResult result;
};

}  // namespace mendtest
