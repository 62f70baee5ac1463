// A started plug-in with a document open in the host, and framework annotators that draw through a
// function: the host's drawer and invalidation logs show what the framework did.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/host/PluginData.h"
#include "core/host/aipAnnotator.h"
#include "core/plugin/Annotator.h"
#include "core/plugin/Dispatcher.h"
#include "core/plugin/HandleFactories.h"
#include "core/plugin/IntPluginSubclass.h"
#include "core/plugin/Plugin.h"
#include "hostsim/Messages.h"
#include "hostsim/suites/AnnotatorSuites.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/FontSuites.h"
#include "tests/support/FunctionCallback.h"
#include "tests/support/HostFixture.h"

namespace testsupport {

class AnnotationFixture : public HostFixture {
 protected:
  void SetUp() override {
    for (const std::string& face : fonts) host->state<hostsim::FontState>().add(face);
    ASSERT_TRUE(startPlugin());
    document = &host->state<hostsim::DocumentListState>().open("annotated");
    document->views.front()->bounds = HostRealRect{0, 100, 200, 0};
  }

  qen::core::Dispatcher& dispatcher() { return *qen::core::Plugin::instance()->dispatcher(); }
  qen::aip::PluginData& hostData() { return *qen::core::Plugin::instance()->data->intermediate->pluginData(); }
  HostDocumentViewHandle view(size_t index = 0) {
    return reinterpret_cast<HostDocumentViewHandle>(document->views.at(index).get());
  }
  std::vector<std::string>& drawing() { return host->state<hostsim::DrawerState>().drawing; }
  std::vector<hostsim::Invalidation>& invalidations() { return host->state<hostsim::AnnotatorState>().invalidations; }

  // A framework annotator added to the dispatcher, drawing with `draw`.
  qen::core::Annotator annotate(const std::string& name, std::function<void()> draw) {
    auto* impl = new qen::aip::Annotator(name, new CoreFunctionCallback(std::move(draw)));
    const qen::core::Annotator annotator = qen::core::makeAnnotator(impl);
    dispatcher().addAnnotator(&annotator);
    return annotator;
  }
  // ("AI Annotation", "AI Draw") through the dispatcher, with the host's drawer and one rectangle.
  int32_t draw(HostAnnotatorHandle annotator) {
    hostsim::AnnotationRecord record(annotator, view(), {{0, 10, 10, 0}});
    record.message.drawer = host->state<hostsim::DrawerState>().drawer();
    return dispatcher().dispatchMessage(20, &record.message);
  }
  // What `run` set on the drawer while an annotator drew.
  std::vector<std::string> drawnBy(std::function<void()> run) {
    qen::core::Annotator annotator = annotate("MELQ drawing probe", std::move(run));
    drawing().clear();
    draw(annotator.hostHandle());
    annotator.removeFromHost();
    // Between the line widths the framework sets before and after the drawing.
    const std::vector<std::string>& made = drawing();
    auto first = std::find(made.begin(), made.end(), "line width 1");
    if (first == made.end() || first == made.end() - 1) return {};
    return std::vector<std::string>(first + 1, made.end() - 1);
  }

  // The host's font list at start-up.
  std::vector<std::string> fonts{"Tahoma", "Tahoma Bold", "Verdana Italic", "Verdana Bold Italic"};
  hostsim::HostDocument* document = nullptr;
};

}  // namespace testsupport
