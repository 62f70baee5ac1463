/*
 * Builds public TextArt views by asking the host for the art behind an implementation view's text
 * frame, giving each view a new record it owns. textArtOfView owns the view it gets and deletes it
 * on every path. textArtsOfViews hands each view to it after clearing that slot in the list, so
 * the guard frees only the views not yet handed over.
 */
#include "core/text/TextArt.h"

#include "core/art/Art.h"
#include "core/art/aipArt.h"
#include "core/host/SuitePointers.h"
#include "core/text/aipTextArt.h"
#include "core/text/aipTextLists.h"

namespace qen {
namespace core {

TextArt::~TextArt() {
  if (owns) delete data;  // a record this view made (textArtOfView), else borrowed
  data = nullptr;
}

std::unique_ptr<TextRange> TextArt::textRange() const {
  if (!data || !data->art) return nullptr;
  return publicObject<TextRange>(data->art->textArt()->textRange());
}

std::unique_ptr<TextArt> textArtOfView(aip::TextArt* view) {
  // Owned from here, so the view is deleted on each return, including the early ones.
  const std::unique_ptr<aip::TextArt> owned(view);
  const AITextFrameSuite* suite = aip::hostSuite<AITextFrameSuite>();
  if (!view || !suite) return nullptr;
  HostArtHandle art = nullptr;
  if (!QEN_HOST_CALL(suite, GetAITextFrame, view->textFrame().ref(), &art)) return nullptr;
  auto record = std::make_unique<__IntArtData>();
  record->key = art;
  record->art = new aip::Art(art);
  auto text = std::make_unique<TextArt>(record.release());
  text->owns = true;
  return text;
}

std::vector<std::shared_ptr<TextArt>> textArtsOfViews(utils::Vector<aip::TextArt*>* views) {
  std::vector<std::shared_ptr<TextArt>> result;
  if (!views) return result;
  // Every view goes with the list, also while an exception passes.
  struct Guard {
    std::unique_ptr<utils::Vector<aip::TextArt*>> list;
    ~Guard() {
      for (aip::TextArt*& view : list->items()) delete view;  // the list owns the views it still holds
    }
  } guard{std::unique_ptr<utils::Vector<aip::TextArt*>>(views)};
  for (aip::TextArt*& view : views->items()) {
    aip::TextArt* taken = view;
    // Cleared before the handover, because textArtOfView deletes the view and the guard must not
    // delete it again.
    view = nullptr;
    if (std::unique_ptr<TextArt> text = textArtOfView(taken)) result.push_back(std::move(text));
  }
  return result;
}

}  // namespace core
}  // namespace qen
