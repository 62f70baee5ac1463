// A host that opens PDF files the tests write with testpdf::PdfWriter, and reads back what the import
// made of them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hostsim/DocumentFile.h"
#include "hostsim/DocumentPaints.h"
#include "hostsim/Host.h"
#include "hostsim/pdf/PdfImport.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/PathStyleSuite.h"
#include "tests/support/PdfWriter.h"

namespace pdftest {

using hostsim::HostArt;
using testpdf::PdfWriter;
using testpdf::ref;

class PdfFixture : public ::testing::Test {
 protected:
  // Writes the file under the test output folder and opens it; null with `error` set when refused.
  hostsim::HostDocument* open(const PdfWriter& pdf, const std::string& name,
                              const hostsim::DocumentOpenOptions& options = hostsim::DocumentOpenOptions()) {
    error.clear();
    document = hostsim::openDocumentFile(host, pdf.writeFile(name + ".pdf"), &error, options);
    return document;
  }
  // The same with limits of the test's own.
  hostsim::HostDocument* openLimited(const PdfWriter& pdf, const std::string& name, const hostsim::PdfLimits& limits) {
    error.clear();
    document = hostsim::openPdfDocument(host, pdf.writeFile(name + ".pdf"), name, hostsim::DocumentOpenOptions(),
                                        &error, limits);
    return document;
  }
  // A document of one 200 x 200 page painting `content`.
  hostsim::HostDocument* openPage(const std::string& name, const std::string& content,
                                  const std::string& resources = std::string()) {
    PdfWriter pdf;
    pdf.addPage(content, resources);
    return open(pdf, name);
  }

  // Adds `count` pages of the media box `box` ("[0 0 14400 1000]"), those in `painted` painting
  // `content` with `resources`, the others nothing.
  static void addPages(PdfWriter& pdf, int count, const std::string& box, const std::vector<int>& painted,
                       const std::string& content, const std::string& resources = std::string()) {
    for (int page = 1; page <= count; ++page) {
      const bool paints = std::find(painted.begin(), painted.end(), page) != painted.end();
      pdf.addPage(paints ? content : std::string(), paints ? resources : std::string(), "/MediaBox " + box);
    }
  }

  HostArt* art(const std::string& name) const { return document ? document->artwork.findArt(name) : nullptr; }
  // The art's source text, "" when there is no such art.
  std::string source(const std::string& name) const {
    const HostArt* found = art(name);
    return found ? found->source.str() : std::string();
  }
  // The path style the host answers for the art.
  HostPathStyle style(const std::string& name) {
    HostPathStyle out{};
    const HostArt* found = art(name);
    EXPECT_NE(found, nullptr) << name;
    if (found) {
      EXPECT_TRUE(hostsim::answerPathStyle(host, hostsim::paintedArtOf(*found), out)) << found->source;
    }
    return out;
  }
  // Names of the art directly inside `parent`, in order.
  static std::vector<std::string> childNames(const HostArt& parent) {
    std::vector<std::string> names;
    for (const HostArt* child = parent.firstChild; child; child = child->nextSibling) names.push_back(child->name);
    return names;
  }

  hostsim::Host host;
  hostsim::HostDocument* document = nullptr;
  std::string error;
};

}  // namespace pdftest
