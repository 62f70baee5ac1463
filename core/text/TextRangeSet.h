// The public handle of a set of text ranges: its ranges, text, runs, paragraphs and words, its
// features and inspectors, and the engine's set operations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/text/TextHandle.h"
#include "core/text/aipTextRangeSet.h"

namespace qen {
namespace core {

class TextCharFeatures;
class TextCharInspector;
class TextPara;
class TextParaFeatures;
class TextParaInspector;
class TextRange;
class TextWord;

// An empty handle makes no engine call and answers -1 (size), false, null, "" or an empty list.
class TextRangeSet {
  QEN_TEXT_HANDLE_FRAME(TextRangeSet, ITextRanges, ateTextRanges)

 public:
  // The number of ranges: the bound of `rangeAt` and `callAt144`.
  virtual int32_t size() const;
  virtual std::unique_ptr<TextRangeSet> rangeSetAt28() const;
  virtual std::vector<std::shared_ptr<TextPara>> paragraphs() const;
  virtual std::vector<std::shared_ptr<TextWord>> words() const;
  virtual std::vector<std::shared_ptr<TextRange>> runs() const;
  virtual std::unique_ptr<TextCharInspector> charInspector() const;
  virtual std::unique_ptr<TextParaInspector> paraInspector() const;
  virtual void callAt52() const;
  virtual void callAt56() const;
  virtual std::unique_ptr<TextCharFeatures> charFeaturesAt60() const;
  virtual std::unique_ptr<TextParaFeatures> paraFeaturesAt64() const;
  virtual bool boolAt68() const;
  virtual bool boolAt72() const;
  virtual std::unique_ptr<TextCharFeatures> charFeaturesAt76() const;
  // These operations and `add` do nothing when the argument is empty.
  virtual void setCharFeaturesAt84(const TextCharFeatures& features) const;
  virtual void setCharFeaturesAt88(const TextCharFeatures& features) const;
  virtual void callAt92() const;
  virtual std::unique_ptr<TextParaFeatures> paraFeaturesAt80() const;
  virtual void setParaFeaturesAt96(const TextParaFeatures& features) const;
  virtual void setParaFeaturesAt100(const TextParaFeatures& features) const;
  virtual void callAt104() const;
  virtual void callAt108(int32_t value) const;
  virtual void callAt112() const;
  // The text of all ranges; each "\r\n" or "\r" becomes `lineEnding`.
  virtual std::string text(const std::string& lineEnding) const;
  // Codes 10, 20, 30 and 40; any other makes no engine call.
  virtual void applyKindOperation(int32_t kind) const;
  virtual void add(const TextRange& range) const;
  // Null, or no call, for an index outside 0 to size - 1.
  virtual std::unique_ptr<TextRange> rangeAt(int32_t index) const;
  virtual void callAt144(int32_t index) const;
  virtual void callAt140() const;
};

QEN_DECLARE_TEXT_BUILDER(TextRangeSet, makeTextRangeSet)

}  // namespace core
}  // namespace qen
