// The public handle of a stretch of characters of one story: its text, runs, paragraphs, words
// and frames, its features, inspectors and style sets, and the engine's range operations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/text/TextHandle.h"
#include "core/text/aipTextRange.h"

namespace qen {
namespace core {

class TextArt;
class TextCharFeatures;
class TextCharInspector;
class TextCharStyleSet;
class TextPara;
class TextParaFeatures;
class TextParaInspector;
class TextParaStyleSet;
class TextRangeSet;
class TextStory;
class TextWord;

// An empty handle makes no engine call and answers 0, false, null, nothing or an empty list.
class TextRange {
  QEN_TEXT_HANDLE_FRAME(TextRange, ITextRange, ateTextRange)

 public:
  virtual std::unique_ptr<TextRange> clone() const;
  virtual int32_t intAt12() const;
  virtual void setIntAt16(int32_t value) const;
  virtual int32_t intAt20() const;
  virtual void setIntAt24(int32_t value) const;
  // The number of characters.
  virtual int32_t size() const;
  virtual void callAt140(int32_t first, int32_t second) const;
  // Codes 10 and 20; any other makes no engine call.
  virtual void applyTwoWayOperation(int32_t kind) const;
  virtual int32_t intAt148(int32_t argument) const;
  virtual std::unique_ptr<TextStory> story() const;
  // These operations do nothing when the argument is empty.
  virtual void setStoryAt136(const TextStory& story) const;
  virtual std::unique_ptr<TextRangeSet> textRangeSet() const;
  // The text frames the range runs through, as text views owning new art records.
  virtual std::vector<std::shared_ptr<TextArt>> frames() const;
  virtual std::vector<std::shared_ptr<TextPara>> paragraphs() const;
  virtual std::vector<std::shared_ptr<TextWord>> words() const;
  // The runs of uniform character attributes, in the engine's order.
  virtual std::vector<std::shared_ptr<TextRange>> runs() const;
  virtual std::unique_ptr<TextCharInspector> charInspector() const;
  virtual std::unique_ptr<TextParaInspector> paraInspector() const;
  virtual std::unique_ptr<TextCharStyleSet> charStyleSet() const;
  virtual bool boolAt72(const std::string& text) const;
  virtual void callAt80() const;
  virtual std::unique_ptr<TextParaStyleSet> paraStyleSet() const;
  virtual bool boolAt76(const std::string& text) const;
  virtual void callAt84() const;
  virtual std::unique_ptr<TextCharFeatures> charFeaturesAt88() const;
  virtual std::unique_ptr<TextParaFeatures> paraFeaturesAt92() const;
  virtual bool boolAt96() const;
  virtual std::unique_ptr<TextCharFeatures> charFeaturesAt104() const;
  virtual void setCharFeaturesAt112(const TextCharFeatures& features) const;
  virtual void setCharFeaturesAt116(const TextCharFeatures& features) const;
  virtual void callAt120() const;
  virtual bool boolAt100() const;
  virtual std::unique_ptr<TextParaFeatures> paraFeaturesAt108() const;
  virtual void setParaFeaturesAt124(const TextParaFeatures& features) const;
  virtual void setParaFeaturesAt128(const TextParaFeatures& features) const;
  virtual void callAt132() const;
  virtual void callAt164(const TextRange& range) const;
  virtual void callAt156(const std::string& text) const;
  virtual void callAt168(const TextRange& range) const;
  virtual void callAt160(const std::string& text) const;
  // Each "\r\n" or "\r" of the engine's text becomes `lineEnding`.
  virtual std::string text(const std::string& lineEnding) const;
  virtual void callAt184(int32_t value) const;
  virtual void callAt184() const;
  // Codes 10, 20, 30 and 40; any other makes no engine call.
  virtual void applyKindOperation(int32_t kind) const;
  virtual void callAt200() const;
  virtual void callAt204() const;
};

QEN_DECLARE_TEXT_BUILDER(TextRange, makeTextRange)

}  // namespace core
}  // namespace qen
