// The text of described documents (the format is in docs/document-format.md): stories with runs and
// paragraphs, named character and paragraph styles, and stories threaded through several frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/DocumentFile.h"
#include "platform/host/AIPathStyleSuite.h"

namespace hostsim {

struct HostArt;

// The document's "characterStyles", "paragraphStyles" and "stories", checked; they reach the text
// engine when the document is committed.
void readDocumentText(DocumentBuild& build, const DocumentValue& root);
// A text frame's "runs", "paragraphs" or "story" and "characters", checked. Call after
// readDocumentText.
void readTextFrame(DocumentBuild& build, HostArt& art, const DocumentValue& description);

// One run of a story made directly, without a description (the PDF import): its text and its
// character features, each of them assigned.
struct DirectRun {
  std::u16string text;
  // Fill and stroke on, their colours and overprints.
  const HostPathStyle* paint = nullptr;
  // The paint's fill and stroke colours as the text engine keeps them, which runs of one paint
  // share; null: made from `paint`.
  std::shared_ptr<const HostArtColor> fillColor;
  std::shared_ptr<const HostArtColor> strokeColor;
  double size = 12;
  std::string font;
};
// Makes the story `frame` shows of these runs in the host's text engine, among the stories of
// `document`.
void addDirectStory(Host& host, HostArt& frame, const std::vector<DirectRun>& runs, const void* document);

// The UTF-16 units that `characters` characters of `text` take from unit `from` on; what is left
// when fewer remain. The one place where character counts become engine positions.
int32_t unitsOfCharacters(const std::u16string& text, int32_t from, int64_t characters);

}  // namespace hostsim
