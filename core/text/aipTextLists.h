// The shapes in which the text model hands engine objects out: one holder or public object for an
// engine object, lists of them from an engine iterator, words, and text.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/plugin/Containers.h"
#include "core/text/aipTextHolder.h"
#include "core/text/aipTextWord.h"

namespace qen {
namespace aip {

// The holder of the object a wrapper holds, with one count for the caller; null for a null object.
template <class Holder, class W>
Holder* holderFor(const W& wrapper) {
  if (wrapper.isNull()) return nullptr;
  const typename Holder::EngineRef ref = wrapper.ref();
  return Holder::getOrCreate(&ref);
}

// A heap list of holders, each element carrying one count. Until handed out with `release`, the
// counts are given back and the list deleted when the guard goes (also while an exception passes).
template <class Holder>
class HolderList {
 public:
  HolderList() : list_(new utils::Vector<Holder*>()) {}
  explicit HolderList(utils::Vector<Holder*>* list) : list_(list) {}
  ~HolderList() {
    if (list_)
      for (Holder*& holder : list_->items()) releaseHolder(holder);
  }
  HolderList(const HolderList&) = delete;
  HolderList& operator=(const HolderList&) = delete;
  void add(Holder* holder) {
    HolderPtr<Holder> held = holdCount(holder);
    if (held) list_->pushBack(held.get());
    held.detach();
  }
  utils::Vector<Holder*>* get() const { return list_.get(); }
  utils::Vector<Holder*>* release() { return list_.release(); }

 private:
  std::unique_ptr<utils::Vector<Holder*>> list_;
};

// Room a holder list takes at once: a text frame's runs or paragraphs seldom need more.
constexpr size_t kHolderListCapacity = 16;

// The holders of an engine iterator's items, first to last; null items are left out.
template <class Holder, class Iterator>
utils::Vector<Holder*>* holderList(const Iterator& iterator) {
  HolderList<Holder> list;
  if (iterator.isNull()) return list.release();
  list.get()->items().reserve(kHolderListCapacity);
  for (; iterator.isNotDone(); iterator.next()) list.add(holderFor<Holder>(iterator.item()));
  return list.release();
}

// The words of an engine words iterator, each as a new words iterator over a set of its range
// alone, so that the words of two calls never share a holder.
utils::Vector<TextWord*>* wordList(const ATE::IWordsIterator& words);

// The items of an engine array in index order, its size read once; empty for a null array.
template <class A>
auto arrayValues(const A& array) {
  std::vector<std::decay_t<decltype(array.item(0))>> out;
  if (array.isNull()) return out;
  const int32_t size = array.size();
  for (int32_t i = 0; i < size; ++i) out.push_back(array.item(i));
  return out;
}

// Whether `index` lies within 0 to size - 1 of an engine collection, its size read now (also for a
// negative index).
template <class W>
bool indexWithin(const W& collection, int32_t index) {
  const int32_t size = collection.size();
  return index >= 0 && index < size;
}

// Text read from the engine: `capacity` units are offered to `read`, which copies at most that
// many and reports how many it wrote. "\r\n" and "\r" each become `lineEnding`.
std::string readText(int32_t capacity, const std::function<int32_t(char16_t* buffer, int32_t capacity)>& read,
                     const std::string& lineEnding);

}  // namespace aip

namespace core {

// The engine value of a framework code: its index among `codes`; -1 for any other code.
inline int32_t codeIndex(int32_t code, std::initializer_list<int32_t> codes) {
  int32_t index = 0;
  for (int32_t known : codes) {
    if (code == known) return index;
    ++index;
  }
  return -1;
}

// A new public object over a holder count handed out by a holder operation, which is given back;
// null for a null holder.
template <class Public>
std::unique_ptr<Public> publicObject(typename Public::Holder* counted) {
  const aip::HolderPtr<typename Public::Holder> held = aip::holdCount(counted);
  if (!held) return nullptr;
  return std::unique_ptr<Public>(new Public(counted));
}

// New public objects over a holder list handed out by a holder operation, in its order; the
// list's counts are given back and the list deleted.
template <class Public>
std::vector<std::shared_ptr<Public>> publicList(utils::Vector<typename Public::Holder*>* holders) {
  std::vector<std::shared_ptr<Public>> result;
  aip::HolderList<typename Public::Holder> list(holders);
  if (!holders) return result;
  result.reserve(holders->size());
  for (typename Public::Holder*& holder : holders->items()) {
    if (!holder) continue;
    result.push_back(std::allocate_shared<Public>(aip::RecycledAllocator<Public>(), holder));
    aip::releaseHolder(holder);
  }
  return result;
}

}  // namespace core
}  // namespace qen
