#include "core/prefs/jsonText.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "core/geometry/NumericUtils.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace json {

namespace {

const std::string escapedQuote = "\\\"";
const std::string quote = "\"";

// Every backslash-and-quote pair becomes a lone quote; nothing else is an escape.
std::string unescape(const char* begin, const char* end) {
  std::string text(begin, end);
  if (!std::memchr(begin, '\\', static_cast<size_t>(end - begin))) return text;
  return utils::replaceAll(text, escapedQuote, quote);
}

bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

char lowerASCII(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsLiteral(char c) {
  c = lowerASCII(c);
  return c == 'n' || c == 't' || c == 'f';
}

// The reader's own digit test, inlined in its loops.
bool isDigit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

bool startsNumber(char c) { return c == '-' || c == '.' || isDigit(c); }

// A decimal read as far as the token forms one; beyond the double range it is an infinity of its
// sign, below it a zero of its sign.
double realFromToken(const char* begin, const char* end) {
  double value = 0.0;
  auto result = std::from_chars(begin, end, value);
  if (result.ec == std::errc::invalid_argument) return 0.0;
  if (result.ec == std::errc::result_out_of_range) {
    const bool negative = *begin == '-';
    bool large = false;
    for (const char* p = begin; p != result.ptr && *p != '.'; ++p) large = large || (*p >= '1' && *p <= '9');
    value = large ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
  }
  return value;
}

// An optional minus and digits; beyond the 64-bit range the nearest limit.
int64_t integerFromToken(const char* begin, const char* end) {
  const bool negative = begin != end && *begin == '-';
  if (negative) ++begin;
  // Accumulated as a negative number so that the lowest value fits.
  int64_t value = 0;
  const int64_t lowest = std::numeric_limits<int64_t>::min();
  for (; begin != end; ++begin) {
    const int digit = *begin - '0';
    if (value < (lowest + digit) / 10) {
      value = lowest;
      break;
    }
    value = value * 10 - digit;
  }
  if (negative) return value;
  return value == lowest ? std::numeric_limits<int64_t>::max() : -value;
}

}  // namespace

// Reads one text. All state is local to one parse.
class Reader {
 public:
  explicit Reader(const std::string& text) : begin_(text.data()), end_(text.data() + text.size()) {
    // Room for the nesting and widths of common texts, so that small ones grow nothing.
    states_.reserve(64);
    open_.reserve(16);
    filed_.reserve(128);
    keys_.reserve(16);
  }

  ~Reader() {
    for (uintptr_t entry : filed_) reinterpret_cast<Node*>(entry)->release();
    for (const Open& open : open_) open.node->release();
    if (rootClosed_) root_->release();
  }

  Node* parse() {
    const char* p = begin_;
    while (p != end_ && isBlank(*p)) ++p;
    if (p == end_) return nullptr;
    if (*p == '[' || *p == '{') return readContainers(p) ? takeRoot() : nullptr;

    Node* node = nullptr;
    const char* after = nullptr;
    if (*p == '"') {
      const char* content = p + 1;
      const char* close = contentEnd(content, '\0');
      node = Node::createString(std::string(), unescape(content, close));
      after = close == end_ ? end_ : close + 1;
    } else if (startsNumber(*p)) {
      after = tokenEnd(p);
      node = isReal(p, after) ? Node::createReal(std::string(), realFromToken(p, after))
                              : Node::createInteger(std::string(), integerFromToken(p, after));
    } else if (startsLiteral(*p)) {
      after = literalEnd(p);
      if (after) node = literalNode(*p);
    }
    if (node && !utils::trim(std::string(after, end_)).empty()) releaseNode(&node);
    return node;
  }

 private:
  enum State : uint8_t {
    Root,
    Object,
    ExpectingKey,
    KeyRead,
    InsideKey,
    AfterColon,
    Array,
    ExpectingElement,
    InsideValueString,
    ScalarRead
  };

  // An open container: its node, where its entries start in filed_, and whether they came in key
  // order so far.
  struct Open {
    Node* node;
    size_t start;
    bool sorted;
  };

  Node* takeRoot() {
    rootClosed_ = false;
    return root_;
  }

  // The first double quote from here on whose preceding byte is not a backslash, or the end.
  const char* contentEnd(const char* content, char before) const {
    const char* p = content;
    while (p != end_) {
      const char* found = static_cast<const char*>(std::memchr(p, '"', static_cast<size_t>(end_ - p)));
      if (!found) return end_;
      const char preceding = found == content ? before : found[-1];
      if (preceding != '\\') return found;
      p = found + 1;
    }
    return end_;
  }

  const char* tokenEnd(const char* p) const {
    ++p;
    while (p != end_ && (*p == '.' || isDigit(*p))) ++p;
    return p;
  }

  static bool isReal(const char* begin, const char* end) {
    return std::memchr(begin, '.', static_cast<size_t>(end - begin)) != nullptr;
  }

  // The end of the literal that starts here, each letter in either case; null on a mismatch.
  const char* literalEnd(const char* p) const {
    const char first = lowerASCII(*p);
    const char* word = first == 'n' ? "null" : first == 't' ? "true" : "false";
    const size_t length = std::strlen(word);
    if (static_cast<size_t>(end_ - p) < length) return nullptr;
    for (size_t i = 1; i < length; ++i)
      if (lowerASCII(p[i]) != word[i]) return nullptr;
    return p + length;
  }

  static Node* literalNode(char first) {
    first = lowerASCII(first);
    Node* node = Node::make(first == 'n' ? NullType : BoolType);
    if (node && first == 't') node->value_.boolean = true;
    return node;
  }

  State top() const { return states_.back(); }

  void popIf(State state) {
    if (states_.back() == state) states_.pop_back();
  }

  // The state below the top; false when the top is the bottom entry.
  bool stateBelowTop(State& out) const {
    if (states_.size() < 2) return false;
    out = states_[states_.size() - 2];
    return true;
  }

  // Gives the node the member name on top of the key stack, unless it is an array element.
  void name(Node* node, State deciding) const {
    if (!keys_.empty() && deciding != ExpectingElement) node->key_ = Text(keys_.back());
  }

  static std::string_view keyOf(uintptr_t entry) { return reinterpret_cast<const Node*>(entry)->key_.view(); }

  // Files a node in the innermost open container, handing over the reader's reference. A member
  // whose name an earlier member took is released. The nodes are made here and hold no container,
  // so no cycle can form: they go in without the checks of addChild and addMember.
  bool attach(Node* node) {
    if (open_.empty()) {
      node->release();
      return false;
    }
    Open& open = open_.back();
    if (open.node->type_ == ObjectType) {
      if (filed_.size() > open.start) {
        const std::string_view key = node->key_.view(), last = keyOf(filed_.back());
        if (key == last) {
          node->release();
          return true;
        }
        if (key < last) open.sorted = false;
      }
      node->parentWord_ |= Node::filedBit;
    }
    node->setParent(open.node);
    filed_.push_back(reinterpret_cast<uintptr_t>(node));
    return true;
  }

  // Moves a closing container's entries into it, in key order for an object, the first member of
  // each name kept.
  bool fill(const Open& open) {
    uintptr_t* first = filed_.data() + open.start;
    size_t count = filed_.size() - open.start;
    if (!open.sorted) {
      std::stable_sort(first, first + count, [](uintptr_t a, uintptr_t b) { return keyOf(a) < keyOf(b); });
      size_t kept = 0;
      for (size_t i = 0; i < count; ++i) {
        if (kept > 0 && keyOf(first[kept - 1]) == keyOf(first[i]))
          reinterpret_cast<Node*>(first[i])->release();
        else
          first[kept++] = first[i];
      }
      count = kept;
    }
    Node* node = open.node;
    const bool filled = node->type_ == ObjectType ? node->value_.members.appendSlots(first, count)
                                                  : node->value_.children.appendSlots(first, count);
    if (!filled)
      for (size_t i = 0; i < count; ++i) reinterpret_cast<Node*>(first[i])->release();
    filed_.resize(open.start);
    return filled;
  }

  // Names a new scalar from the state below the top and files it.
  bool addScalar(Node* node) {
    State deciding;
    if (!node || !stateBelowTop(deciding)) {
      releaseNode(&node);
      return false;
    }
    name(node, deciding);
    return attach(node);
  }

  bool openContainer(bool isObject, const char* p) {
    if (open_.size() >= maxDepth) return false;
    Node* node = Node::make(isObject ? ObjectType : ArrayType);
    if (!node) return false;
    name(node, top());
    open_.push_back(Open{node, filed_.size(), true});
    if (!root_) root_ = node;
    states_.push_back(isObject ? Object : Array);
    const char closing = isObject ? '}' : ']';
    if (p + 1 == end_ || p[1] != closing) states_.push_back(isObject ? ExpectingKey : ExpectingElement);
    return true;
  }

  bool closeContainer() {
    const Open open = open_.back();
    open_.pop_back();
    Node* closed = open.node;
    if (!fill(open)) {
      closed->release();
      return false;
    }
    if (!open_.empty()) return attach(closed);
    // The root keeps its reference; a container after it is read and dropped.
    if (closed == root_)
      rootClosed_ = true;
    else
      closed->release();
    return true;
  }

  bool readString(const char*& p) {
    const State state = top();
    if (state == InsideKey || state == InsideValueString) {
      states_.pop_back();
      return true;
    }
    if (top() == ExpectingKey) states_.push_back(KeyRead);
    if (top() == KeyRead) states_.push_back(InsideKey);
    if (top() == ExpectingElement || top() == AfterColon) states_.push_back(InsideValueString);
    const char* content = p + 1;
    const char* close = contentEnd(content, p == begin_ ? '\0' : p[-1]);
    std::string_view text(content, static_cast<size_t>(close - content));
    std::string unescaped;
    if (std::memchr(content, '\\', text.size())) {
      unescaped = unescape(content, close);
      text = unescaped;
    }
    if (!text.empty() && text.back() == '\\') return false;
    if (top() == InsideKey) {
      keys_.emplace_back(text);
    } else {
      Node* node = Node::make(StringType);
      if (node) node->value_.string = Text(text);
      if (!addScalar(node)) return false;
    }
    // The closing quote is read as the next byte.
    p = close - 1;
    return true;
  }

  bool readNumber(const char*& p) {
    states_.push_back(ScalarRead);
    const char* end = tokenEnd(p);
    Node* node = Node::make(NumberType);
    if (node) {
      if (isReal(p, end))
        node->setReal(realFromToken(p, end));
      else
        node->setInteger(integerFromToken(p, end));
    }
    p = end - 1;
    return addScalar(node);
  }

  bool readLiteral(const char*& p) {
    const char* end = literalEnd(p);
    if (!end) return false;
    states_.push_back(ScalarRead);
    Node* node = literalNode(*p);
    p = end - 1;
    return addScalar(node);
  }

  bool readContainers(const char* p) {
    states_.push_back(Root);
    for (; p < end_; ++p) {
      switch (*p) {
        case ' ':
        case '\t':
        case '\r':
        case '\n': break;
        case '{':
        case '[':
          if (!openContainer(*p == '{', p)) return false;
          break;
        case '}':
          popIf(ScalarRead);
          popIf(AfterColon);
          popIf(KeyRead);
          popIf(ExpectingKey);
          if (top() != Object) return false;
          states_.pop_back();
          if (!closeContainer()) return false;
          if (top() != ExpectingElement && !keys_.empty()) keys_.pop_back();
          break;
        case ']':
          popIf(ScalarRead);
          popIf(ExpectingElement);
          if (top() != Array) return false;
          states_.pop_back();
          if (!closeContainer()) return false;
          break;
        case ',':
          popIf(ScalarRead);
          popIf(AfterColon);
          popIf(KeyRead);
          if (top() != ExpectingElement && !keys_.empty()) keys_.pop_back();
          break;
        case ':':
          if (top() != KeyRead) return false;
          states_.push_back(AfterColon);
          break;
        case '"':
          if (!readString(p)) return false;
          break;
        default:
          if (startsNumber(*p)) {
            if (!readNumber(p)) return false;
          } else if (startsLiteral(*p)) {
            if (!readLiteral(p)) return false;
          }
          break;
      }
    }
    return states_.size() == 1 && rootClosed_;
  }

  const char* begin_;
  const char* end_;
  std::vector<State> states_;
  // Open containers, innermost last; the reader holds one reference on each.
  std::vector<Open> open_;
  // The entries of every open container, innermost last; the reader holds one reference on each.
  std::vector<uintptr_t> filed_;
  std::vector<std::string> keys_;
  Node* root_ = nullptr;
  // Set once the root has closed: from then on the reader holds its reference here.
  bool rootClosed_ = false;
};

// Writes one tree; recursion goes one level per nesting level.
class Writer {
 public:
  explicit Writer(bool pretty) : pretty_(pretty) {}

  std::string take() { return std::move(out_); }

  void write(const Node* node, uint32_t level) {
    if (!node) return;
    switch (node->type_) {
      case NullType: out_ += "null"; break;
      case BoolType: out_ += node->value_.boolean ? "true" : "false"; break;
      case NumberType: writeNumber(node->value_.number); break;
      case StringType: writeQuoted(node->value_.string.view()); break;
      case ArrayType:
      case ObjectType: writeContainer(*node, level); break;
      default: break;
    }
  }

 private:
  // Integers exactly; reals in fixed notation, as few digits as read back to the same double and
  // always with a point, so that they read back as reals. NaN and infinities are written as the
  // values setReal would store.
  void writeNumber(const Node::Number& number) {
    char buffer[400];
    std::to_chars_result result;
    if (!number.isReal) {
      result = std::to_chars(buffer, buffer + sizeof buffer, number.integer);
      out_.append(buffer, result.ptr);
      return;
    }
    double value = number.real;
    if (std::isnan(value)) value = 0.0;
    if (std::isinf(value)) value = value > 0 ? DBL_MAX : -DBL_MAX;
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    out_.append(buffer, result.ptr);
    if (!std::memchr(buffer, '.', static_cast<size_t>(result.ptr - buffer))) out_ += ".0";
  }

  // Every double quote gets a backslash before it; no other byte is escaped.
  void writeQuoted(std::string_view text) {
    out_ += '"';
    for (size_t start = 0;;) {
      const size_t found = text.find('"', start);
      if (found == std::string_view::npos) {
        out_.append(text.data() + start, text.size() - start);
        break;
      }
      out_.append(text.data() + start, found - start);
      out_ += "\\\"";
      start = found + 1;
    }
    out_ += '"';
  }

  void lineBreak(uint32_t tabs) {
    out_ += "\r\n";
    out_.append(tabs, '\t');
  }

  void writeContainer(const Node& node, uint32_t level) {
    const bool isObject = node.type_ == ObjectType;
    if (pretty_ && level > 0) lineBreak(level);
    out_ += isObject ? '{' : '[';
    if (pretty_) out_ += "\r\n";
    const uint32_t count = isObject ? node.value_.members.size() : node.value_.children.size();
    for (uint32_t i = 0; i < count; ++i) {
      if (i > 0) {
        out_ += ',';
        if (pretty_) out_ += "\r\n";
      }
      if (pretty_) out_.append(level + 1, '\t');
      const Node* child = isObject ? node.value_.members.nodeAt(i) : node.value_.children[i];
      if (i + 1 < count) __builtin_prefetch(isObject ? node.value_.members.nodeAt(i + 1) : node.value_.children[i + 1]);
      if (isObject && child) {
        writeQuoted(child->currentKey());
        out_ += ':';
      }
      write(child, level + 1);
    }
    if (pretty_) lineBreak(level);
    out_ += isObject ? '}' : ']';
  }

  bool pretty_;
  std::string out_;
};

Node* parse(const std::string& text) { return text.size() > maxTextSize ? nullptr : Reader(text).parse(); }

std::string toText(const Node* node, bool pretty, uint32_t level) {
  Writer writer(pretty);
  writer.write(node, level);
  return writer.take();
}

}  // namespace json
}  // namespace qen
