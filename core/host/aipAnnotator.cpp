/*
 * Wraps one host annotator and the drawing calls made while it draws, reaching each host suite
 * through hostSuite on every call, so a suite the host lacks makes that operation return without
 * effect. The constructor's registration decides whether the handle is set, and every later host
 * call on the annotator is skipped while it is null. The drawer setters act only while the live
 * plugin data reports a current drawer. Invalidation walks the host's document views in order and
 * marks each one's visible bounds for redrawing.
 */
#include "core/host/aipAnnotator.h"

#include "core/art/aipDocumentView.h"
#include "core/art/aipFont.h"
#include "core/host/BasePlugin.h"
#include "core/host/HostString.h"
#include "core/host/IllustratorApp.h"
#include "core/host/PluginData.h"
#include "core/host/SuitePointers.h"
#include "core/plugin/CallbackRun.h"
#include "core/plugin/NotifierFanOut.h"
#include "platform/host/AIAnnotatorDrawerSuite.h"
#include "platform/host/AIAnnotatorSuite.h"
#include "platform/host/AIDocumentViewSuite.h"

namespace qen {
namespace aip {

namespace {

// setFlags masks with this, keeping the low three bits: 0x9 is stored as 0x1 and 0xF as 0x7.
const uint32_t kFlagBits = 0x7;

const AIAnnotatorSuite* annotators() { return hostSuite<AIAnnotatorSuite>(); }

// The drawer of the annotation being drawn, or null.
HostAnnotatorDrawer currentDrawer() {
  // Without live plugin data there is no drawer, and both drawer setters then return before
  // fetching the drawer suite.
  const PluginData* data = core::livePluginData();
  return data ? data->currentDrawer() : nullptr;
}

struct DrawerFont {
  const char* face;
  double size;
};

// By font code; codes outside the table draw as code 0.
const DrawerFont kDrawerFonts[] = {
    {"Tahoma", 12.0},
    {"Tahoma", 12.0},
    {"Tahoma Bold", 12.0},
    {"Verdana Italic", 11.5},
    {"Verdana Bold Italic", 11.5},
    {"Tahoma", 10.5},
    {"Tahoma Bold", 10.5},
    {"Verdana Italic", 9.5},
    {"Verdana Bold Italic", 9.5},
};

const DrawerFont& drawerFont(int32_t code) {
  // The count comes from the array, so a row added to the table becomes a valid code; codes 9 and
  // -1 both index row 0, Tahoma at 12.
  const int32_t count = static_cast<int32_t>(sizeof(kDrawerFonts) / sizeof(kDrawerFonts[0]));
  return kDrawerFonts[code >= 0 && code < count ? code : 0];
}

}  // namespace

Annotator::Annotator(const std::string& name, core::Callback* callback) : name_(name), callback_(callback) {
  const AIAnnotatorSuite* suite = annotators();
  BasePlugin* plugin = BasePlugin::instance();
  if (!suite || !plugin) return;
  // The host takes the name in its platform encoding, converted from UTF-8 through the host string
  // type.
  const std::string hostName = utf8ToHostString(name).toEncoded(kHostPlatformEncoding);
  HostAnnotatorHandle handle = nullptr;
  // The handle is stored only when AddAnnotator succeeds; a missing suite, a missing plugin or a
  // refusal leaves it null.
  if (QEN_HOST_CALL(suite, AddAnnotator, plugin->pluginRef(), hostName.c_str(), &handle)) handle_ = handle;
}

// deactivate makes no host call for an unregistered annotator; the owned callback is deleted
// afterwards by its unique_ptr member.
Annotator::~Annotator() { deactivate(); }

void Annotator::draw() {
  utils::CallbackRun run;
  if (callback_) callback_->execute();
}

HostAnnotatorHandle Annotator::handle() const { return handle_; }

std::string Annotator::name() const { return name_; }

bool Annotator::isActive() const {
  const AIAnnotatorSuite* suite = annotators();
  int32_t active = 0;
  // Short-circuits, so no suite, a null handle or a failed GetAnnotatorActive call all read as
  // inactive.
  return suite && handle_ && QEN_HOST_CALL(suite, GetAnnotatorActive, handle_, &active) && active != 0;
}

bool Annotator::isRegistered() const { return handle_ != nullptr; }

void Annotator::activate() { setHostActive(true); }

void Annotator::deactivate() { setHostActive(false); }

void Annotator::setHostActive(bool active) {
  const AIAnnotatorSuite* suite = annotators();
  if (suite && handle_) QEN_HOST_CALL(suite, SetAnnotatorActive, handle_, active ? 1 : 0);
}

uint32_t Annotator::flags() const { return flags_; }

void Annotator::setFlags(uint32_t flags) { flags_ = flags & kFlagBits; }

core::Callback* Annotator::callback() const { return callback_.get(); }

void Annotator::setCallback(core::Callback* callback) {
  // Passing the pointer already held does nothing, since resetting to it would delete the callback
  // that stays held.
  if (callback != callback_.get()) callback_.reset(callback);
}

HostErr Annotator::invalidateInAllViews() {
  const AIDocumentViewSuite* views = hostSuite<AIDocumentViewSuite>();
  const AIAnnotatorSuite* suite = annotators();
  if (!views || !suite) return kHostNoErr;
  int32_t count = 0;
  // The count is checked before any view is touched; a failed count returns the host's code at
  // once.
  const HostErr counted = views->CountDocumentViews(&count);
  if (!QEN_HOST_RESULT(AIDocumentViewSuite, CountDocumentViews, counted)) return counted;
  HostErr result = kHostNoErr;
  for (int32_t index = 0; index < count; ++index) {
    HostDocumentViewHandle handle = nullptr;
    const HostErr found = views->GetNthDocumentView(index, &handle);
    if (!QEN_HOST_RESULT(AIDocumentViewSuite, GetNthDocumentView, found)) return found;
    const DocumentView view(handle);
    HostIntegerRect rect{};
    // The view's bounds are mapped from artwork to view coordinates, then converted into the
    // host's integer rectangle.
    view.artworkRectToView(view.bounds()).toHostIntegerRect(rect);
    // A failed invalidation is reported but does not end the loop; result is overwritten for each
    // view, so only the last view's code is returned, and 0 when count is 0.
    result = suite->InvalidateAnnotationRect(handle, &rect);
    QEN_HOST_RESULT(AIAnnotatorSuite, InvalidateAnnotationRect, result);
  }
  return result;
}

void Annotator::setDrawerColor(const Color& color) {
  const HostAnnotatorDrawer drawer = currentDrawer();
  // The drawer suite is fetched only when a drawer exists, so a missing drawer never triggers an
  // acquisition.
  const AIAnnotatorDrawerSuite* suite = drawer ? hostSuite<AIAnnotatorDrawerSuite>() : nullptr;
  if (!suite) return;
  HostRGBColor rgb{};
  // rgb is filled at 16-bit depth and passed by address; the alpha goes separately as the opacity.
  QEN_HOST_CALL(suite, SetColor, drawer, &color.toHostRGB(rgb, kHostColorDepth16Bit));
  QEN_HOST_CALL(suite, SetOpacity, drawer, color.a);
}

void Annotator::setDrawerFont(int32_t code) {
  const HostAnnotatorDrawer drawer = currentDrawer();
  const AIAnnotatorDrawerSuite* suite = drawer ? hostSuite<AIAnnotatorDrawerSuite>() : nullptr;
  if (!suite) return;
  const DrawerFont& font = drawerFont(code);
  IllustratorApp* app = IllustratorApp::instance();
  Font* face = app ? app->fontByName(font.face) : nullptr;
  // Only a missing face falls back to Tahoma; with no application object both lookups are skipped
  // and only the size is set.
  if (!face && app) face = app->fontByName("Tahoma");
  if (face) QEN_HOST_CALL(suite, SetFont, drawer, face->fontKey());
  QEN_HOST_CALL(suite, SetFontSize, drawer, font.size);
  // The face held from either lookup is released once the host has been given its key.
  if (face) face->release();
}

}  // namespace aip
}  // namespace qen
