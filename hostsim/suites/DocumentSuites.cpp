// "AI Document List Suite" and "AI Document Suite" over the open documents.
#include "hostsim/suites/DocumentSuites.h"

#include "hostsim/Host.h"
#include "platform/host/AIDocumentListSuite.h"
#include "platform/host/AIDocumentSuite.h"

namespace hostsim {

namespace {

// Answers with the size of `documents`, so documents already closed and kept as tombstones in
// `closed` are not counted. The entry is entered before the null check, so a null `count` is still
// entered first and then answered as an invalid call.
HostErr countDocuments(int32_t* count) {
  Host& host = Host::current();
  DocumentListLog& log = host.state<DocumentListLog>();
  if (HostErr error = enterEntry(host, log, kHostSuiteName<AIDocumentListSuite>, 0)) return error;
  if (!count) return invalidCall(log);
  *count = static_cast<int32_t>(host.state<DocumentListState>().documents.size());
  return kHostNoErr;
}

// With no document open, `current` is null, so a null handle is written and the call still
// succeeds.
HostErr getCurrentDocument(HostDocumentHandle* document) {
  Host& host = Host::current();
  DocumentLog& log = host.state<DocumentLog>();
  if (HostErr error = enterEntry(host, log, kHostSuiteName<AIDocumentSuite>, 20)) return error;
  if (!document) return invalidCall(log);
  *document = DocumentListState::handleOf(host.state<DocumentListState>().current);
  return kHostNoErr;
}

// Unlike getting the current document, this needs one: with no document open it is an invalid
// call, and `scale` is left untouched rather than set to a default.
HostErr getDocumentScale(double* scale) {
  Host& host = Host::current();
  DocumentLog& log = host.state<DocumentLog>();
  if (HostErr error = enterEntry(host, log, kHostSuiteName<AIDocumentSuite>, 78)) return error;
  HostDocument* current = host.state<DocumentListState>().current;
  if (!scale || !current) return invalidCall(log);
  *scale = current->scale;
  return kHostNoErr;
}

// The color model is read from the current document's artwork, under the same rule as the scale: a
// null out-pointer or no current document is an invalid call.
HostErr getDocumentColorModel(int16_t* colorModel) {
  Host& host = Host::current();
  DocumentLog& log = host.state<DocumentLog>();
  if (HostErr error = enterEntry(host, log, kHostSuiteName<AIDocumentSuite>, 30)) return error;
  HostDocument* current = host.state<DocumentListState>().current;
  if (!colorModel || !current) return invalidCall(log);
  *colorModel = current->artwork.colorModel;
  return kHostNoErr;
}

// Only logged: the framework deselects the art itself, layer by layer.
HostErr deselectAllArt() {
  Host& host = Host::current();
  return enterEntry(host, host.state<DocumentLog>(), kHostSuiteName<AIDocumentSuite>, 37);
}

// Only logged: the in-memory layers are always up to date.
HostErr refreshLayers() {
  Host& host = Host::current();
  return enterEntry(host, host.state<DocumentLog>(), kHostSuiteName<AIDocumentSuite>, 79);
}

// Only the entries assigned here are filled in before each suite is handed to the host; each one
// reads the shared `DocumentListState` at call time, so the suites see documents opened or closed
// later.
void install(Host& host) {
  AIDocumentListSuite list;
  list.CountDocuments = &countDocuments;
  host.provide(list);

  AIDocumentSuite documents;
  documents.GetCurrentDocument = &getCurrentDocument;
  documents.GetDocumentScale = &getDocumentScale;
  documents.GetDocumentColorModel = &getDocumentColorModel;
  documents.DeselectAllArt = &deselectAllArt;
  documents.RefreshLayers = &refreshLayers;
  host.provide(documents);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
