/*
 * Implements a tree view window class: each window's items, selection, colours, font, label editor
 * and drag tracking live in a TreeState held by shared_ptr in a mutex-guarded map keyed by the
 * window. Items are Nodes keyed by handles counted up from 0x1000, and roots and each child list
 * give sibling order; visibleRows flattens the expanded part into rows, and the geometry helpers
 * turn a row index minus the vertical scroll position, plus a depth, into DPI-scaled rectangles
 * for painting, hit testing and TVM_ queries. Changes go to the parent through WM_NOTIFY, and
 * since the parent may alter the tree meanwhile, handlers keep their shared_ptr and recheck items
 * afterwards. Label editing subclasses a child edit control, linked back to its tree through a
 * second per-window table.
 */
#include "platform/win/comctl/TreeView.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/WinDialog.h"
#include "platform/win/WinFocus.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinScroll.h"
#include "platform/win/WinSystem.h"
#include "platform/win/WinUser.h"
#include "platform/win/WinWindowTable.h"
#include "platform/win/comctl/Edit.h"
#include "platform/win/gdi/GdiDC.h"
#include "platform/win/gdi/GdiDraw.h"
#include "platform/win/gdi/GdiObjects.h"
#include "platform/win/gdi/GdiText.h"

namespace {

// Control identifier given to the label editor child.
constexpr int kEditId = 1;
constexpr int kButtonBox = 9;  // the expand button's square, pixels at 96 DPI

struct Node {
  HTREEITEM parent = nullptr;  // null for a top-level item
  std::vector<HTREEITEM> children;
  std::u16string text;
  LPARAM param = 0;
  // Count given through TVIF_CHILDREN; a positive value gives an item a button before any children
  // are inserted.
  int childrenFlag = 0;
  bool expanded = false;
};

struct TreeState {
  // Every item at any depth; roots and each Node's children hold the handles in display order.
  std::map<HTREEITEM, Node> nodes;
  std::vector<HTREEITEM> roots;
  // Each insertion takes the next value, so item handles are never reused within one tree.
  uintptr_t nextHandle = 0x1000;
  // The selected item, or null when nothing is selected.
  HTREEITEM caret = nullptr;
  // CLR_NONE means the system window colour, resolved by backgroundOf at paint time.
  COLORREF background = CLR_NONE;
  // Null means DEFAULT_GUI_FONT for measuring and drawing.
  HFONT font = nullptr;
  bool focused = false;
  // The open label editor and its item; both are null when no edit is in progress.
  HWND edit = nullptr;
  HTREEITEM editItem = nullptr;
  // A press the pointer may drag from: where, on which item, and whether the drag began.
  bool pressArmed = false;
  POINT pressPoint{};
  HTREEITEM pressItem = nullptr;
  // Set when TVN_BEGINDRAGW goes out, so one press yields at most one drag notification.
  bool dragSent = false;
};

struct Row {
  HTREEITEM item;
  // Nesting level, 0 for a root.
  int depth;
};

// Each tree's state; handlers hold it while they notify, so a tree destroyed meanwhile stays readable.
std::mutex& treesMutex() {
  // The mutex and the map are never deleted, so they stay usable while other static objects are
  // destroyed.
  static auto* mutex = new std::mutex;
  return *mutex;
}
std::map<HWND, std::shared_ptr<TreeState>>& trees() {
  static auto* all = new std::map<HWND, std::shared_ptr<TreeState>>;
  return *all;
}
// Creates an empty state the first time a window is seen, so any message can be handled even
// before WM_CREATE. The lock guards only the map; the returned pointer keeps the state alive after
// forgetTree erases the entry.
std::shared_ptr<TreeState> treeOf(HWND tree) {
  std::lock_guard<std::mutex> lock(treesMutex());
  std::shared_ptr<TreeState>& state = trees()[tree];
  if (!state) state = std::make_shared<TreeState>();
  return state;
}
void forgetTree(HWND tree) {
  std::lock_guard<std::mutex> lock(treesMutex());
  trees().erase(tree);
}

// The tree of each label editor and the editor's own procedure.
struct EditorLink {
  // The tree whose edit this editor ends.
  HWND tree = nullptr;
  // The edit control's procedure before subclassing, to which editorProc forwards.
  WNDPROC proc = nullptr;
};
winstub::detail::PerWindowState<EditorLink>& editorLinks() {
  static auto* links = new winstub::detail::PerWindowState<EditorLink>;
  return *links;
}

DWORD styleOf(HWND tree) { return static_cast<DWORD>(GetWindowLongW(tree, GWL_STYLE)); }
// Relative to 96 DPI: at 144 DPI the scale is 1.5, so the 9-pixel button box becomes lround(13.5)
// = 14.
double scaleOf(HWND tree) { return winstub::windowDpi(tree) / 96.0; }
int scaled(HWND tree, int pixels) { return static_cast<int>(std::lround(pixels * scaleOf(tree))); }
int rowHeight(HWND tree) { return scaled(tree, winstub::comctl::kTreeRowHeight); }
int indent(HWND tree) { return scaled(tree, winstub::comctl::kTreeIndent); }
// With TVS_LINESATROOT, roots get a column for their lines and buttons, shifting every level one
// indent to the right.
int rootColumns(HWND tree) { return (styleOf(tree) & TVS_LINESATROOT) ? 1 : 0; }

bool isRealItem(const TreeState& state, HTREEITEM item) { return item && state.nodes.count(item) != 0; }

// Null and TVI_ROOT name the top level; an unknown parent returns nullptr so callers can refuse
// it.
std::vector<HTREEITEM>* childrenOf(TreeState& state, HTREEITEM parent) {
  if (!parent || parent == TVI_ROOT) return &state.roots;
  const auto found = state.nodes.find(parent);
  return found == state.nodes.end() ? nullptr : &found->second.children;
}

bool hasChildren(const Node& node) { return !node.children.empty() || node.childrenFlag > 0; }

// Depth-first in display order, descending only into expanded items, so a collapsed subtree takes
// no rows.
void collectRows(const TreeState& state, const std::vector<HTREEITEM>& level, int depth, std::vector<Row>& rows) {
  for (HTREEITEM item : level) {
    rows.push_back({item, depth});
    const Node& node = state.nodes.at(item);
    if (node.expanded) collectRows(state, node.children, depth + 1, rows);
  }
}
std::vector<Row> visibleRows(const TreeState& state) {
  std::vector<Row> rows;
  collectRows(state, state.roots, 0, rows);
  return rows;
}
// Linear search; -1 when the item is not shown, because an ancestor is collapsed or the item does
// not exist.
int rowIndexOf(const std::vector<Row>& rows, HTREEITEM item) {
  for (size_t index = 0; index < rows.size(); ++index)
    if (rows[index].item == item) return static_cast<int>(index);
  return -1;
}

RECT clientOf(HWND tree) {
  RECT client{};
  GetClientRect(tree, &client);
  return client;
}

// The vertical scroll position is the index of the row drawn at the top of the client area.
int topRow(HWND tree) { return GetScrollPos(tree, SB_VERT); }

// The range runs from 0 to rows-1 and the page is the number of whole rows that fit, at least 1.
// Example: 25 rows, a client 170 high and rows 16 high give range 0..24 and page 10.
void updateScrollRange(HWND tree, const TreeState& state) {
  const int rows = static_cast<int>(visibleRows(state).size());
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, std::max(0, rows - 1), 0, 0, 0};
  info.nPage = static_cast<UINT>(std::max(1, static_cast<int>(clientOf(tree).bottom) / std::max(1, rowHeight(tree))));
  SetScrollInfo(tree, SB_VERT, &info, FALSE);
}

// Measures with the tree's font selected into a window DC, restoring the previous font before
// releasing it.
SIZE textExtent(HWND tree, const TreeState& state, const std::u16string& text) {
  SIZE size{0, 0};
  const HDC dc = GetDC(tree);
  const HGDIOBJ previous = SelectObject(dc, state.font ? state.font : GetStockObject(DEFAULT_GUI_FONT));
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, previous);
  ReleaseDC(tree, dc);
  return size;
}

// Left edge of the level column that holds the item's button.
int levelLeft(HWND tree, int depth) { return (depth + rootColumns(tree) - 1) * indent(tree); }

// Rows move up by the scroll position: with rows 16 high and top row 3, row 5 spans y 32 to 48,
// and rows above the top get negative y.
RECT rowRect(HWND tree, int rowIndex) {
  const int top = (rowIndex - topRow(tree)) * rowHeight(tree);
  return RECT{0, top, clientOf(tree).right, top + rowHeight(tree)};
}

// The label starts 2 pixels past the item's level column and is the text's width plus 6. Example:
// indent 19, TVS_LINESATROOT and depth 1 give left 2*19+2 = 40.
RECT labelRect(HWND tree, const TreeState& state, const Row& row, int rowIndex) {
  RECT rect = rowRect(tree, rowIndex);
  rect.left = (row.depth + rootColumns(tree)) * indent(tree) + scaled(tree, 2);
  rect.right = rect.left + textExtent(tree, state, state.nodes.at(row.item).text).cx + scaled(tree, 6);
  return rect;
}

bool hasButton(HWND tree, const Row& row, const Node& node) {
  // Without TVS_LINESATROOT a root has no column left of its label, so it never gets a button.
  return (styleOf(tree) & TVS_HASBUTTONS) && hasChildren(node) && row.depth + rootColumns(tree) > 0;
}

// Centred in the level column levelLeft gives and on the row's middle; without TVS_LINESATROOT a
// root's column would start one indent left of 0.
RECT buttonRect(HWND tree, const Row& row, int rowIndex) {
  const RECT line = rowRect(tree, rowIndex);
  const int box = scaled(tree, kButtonBox);
  const int centreX = levelLeft(tree, row.depth) + indent(tree) / 2;
  const int centreY = (line.top + line.bottom) / 2;
  return RECT{centreX - box / 2, centreY - box / 2, centreX - box / 2 + box, centreY - box / 2 + box};
}

TVHITTESTINFO hitTest(HWND tree, const TreeState& state, POINT point) {
  TVHITTESTINFO info{point, 0, nullptr};
  const RECT client = clientOf(tree);
  // Points outside the client area get only direction flags and no item.
  if (point.x < 0) info.flags |= TVHT_TOLEFT;
  if (point.x >= client.right) info.flags |= TVHT_TORIGHT;
  if (point.y < 0) info.flags |= TVHT_ABOVE;
  if (point.y >= client.bottom) info.flags |= TVHT_BELOW;
  if (info.flags) return info;
  const std::vector<Row> rows = visibleRows(state);
  // The y offset divided by the row height picks a row counted from the top row; rows past the
  // last one hit nowhere.
  const int index = topRow(tree) + point.y / std::max(1, rowHeight(tree));
  if (point.y < 0 || index < 0 || index >= static_cast<int>(rows.size())) {
    info.flags = TVHT_NOWHERE;
    return info;
  }
  const Row& row = rows[static_cast<size_t>(index)];
  const Node& node = state.nodes.at(row.item);
  info.hItem = row.item;
  const RECT label = labelRect(tree, state, row, index);
  const int buttonLeft = levelLeft(tree, row.depth);
  // Tested right to left: past the label's end, on the label, in the button column when the item
  // has a button, otherwise the indent.
  if (point.x >= label.right)
    info.flags = TVHT_ONITEMRIGHT;
  else if (point.x >= label.left)
    info.flags = TVHT_ONITEMLABEL;
  else if (hasButton(tree, row, node) && point.x >= buttonLeft && point.x < buttonLeft + indent(tree))
    info.flags = TVHT_ONITEMBUTTON;
  else
    info.flags = TVHT_ONITEMINDENT;
  return info;
}

// Fills the sender fields of the caller's record; without a parent nothing is sent and 0 comes
// back, which callers treat as the default answer.
LRESULT notify(HWND tree, NMHDR& header, UINT code) {
  header.hwndFrom = tree;
  header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(tree));
  header.code = code;
  const HWND parent = GetParent(tree);
  if (!parent) return 0;
  return SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// Fills only the handle, lParam and the expanded and selected bits; an unknown handle keeps its
// handle with zero fields, so notifications can still name an item that is gone.
TVITEMW describe(const TreeState& state, HTREEITEM item) {
  TVITEMW described{};
  described.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
  described.hItem = item;
  if (!isRealItem(state, item)) return described;
  const Node& node = state.nodes.at(item);
  described.lParam = node.param;
  described.state = (node.expanded ? TVIS_EXPANDED : 0) | (state.caret == item ? TVIS_SELECTED : 0);
  described.stateMask = TVIS_EXPANDED | TVIS_SELECTED;
  return described;
}

LRESULT notifyTree(HWND tree, UINT code, UINT action, HTREEITEM oldItem, HTREEITEM newItem, POINT drag = {}) {
  const std::shared_ptr<TreeState> state = treeOf(tree);
  NMTREEVIEWW record{};
  record.action = action;
  record.itemOld = describe(*state, oldItem);
  record.itemNew = describe(*state, newItem);
  record.ptDrag = drag;
  return notify(tree, record.hdr, code);
}

// A null item clears the selection and an unknown one fails. Reselecting the current item succeeds
// without notifications, and a nonzero answer to TVN_SELCHANGINGW leaves the selection unchanged.
BOOL selectItem(HWND tree, HTREEITEM item, UINT cause) {
  const std::shared_ptr<TreeState> state = treeOf(tree);
  if (item && !isRealItem(*state, item)) return FALSE;
  const HTREEITEM old = state->caret;
  if (old == item) return TRUE;
  if (notifyTree(tree, TVN_SELCHANGINGW, cause, old, item) != 0) return FALSE;
  state->caret = item;
  InvalidateRect(tree, nullptr, FALSE);
  notifyTree(tree, TVN_SELCHANGEDW, cause, old, item);
  return TRUE;
}

BOOL expandItem(HWND tree, HTREEITEM item, UINT code) {
  const std::shared_ptr<TreeState> state = treeOf(tree);
  if (!isRealItem(*state, item)) return FALSE;
  const bool expanded = state->nodes.at(item).expanded;
  // The low two bits carry the action; TVE_TOGGLE is resolved from the current state, so the
  // parent only ever sees TVE_EXPAND or TVE_COLLAPSE.
  const UINT action = code & 0x3;
  bool expand = action == TVE_EXPAND || (action == TVE_TOGGLE && !expanded);
  if (action != TVE_EXPAND && action != TVE_COLLAPSE && action != TVE_TOGGLE) return FALSE;
  // Fails without notifying for an item with no children or one already in the wanted state.
  if (!hasChildren(state->nodes.at(item)) || expand == expanded) return FALSE;
  const UINT reported = expand ? TVE_EXPAND : TVE_COLLAPSE;
  if (notifyTree(tree, TVN_ITEMEXPANDINGW, reported, nullptr, item) != 0) return FALSE;
  // The parent may delete the item while handling TVN_ITEMEXPANDINGW, so it is looked up again
  // before being changed.
  if (!isRealItem(*state, item)) return FALSE;
  state->nodes.at(item).expanded = expand;
  updateScrollRange(tree, *state);
  InvalidateRect(tree, nullptr, FALSE);
  notifyTree(tree, TVN_ITEMEXPANDEDW, reported, nullptr, item);
  return TRUE;
}

// The new item goes first for TVI_FIRST, last for TVI_LAST or a null hInsertAfter, and otherwise
// right after that sibling; an unknown parent, or an hInsertAfter that is not among the siblings,
// returns null.
HTREEITEM insertItem(HWND tree, const TVINSERTSTRUCTW& insert) {
  const std::shared_ptr<TreeState> state = treeOf(tree);
  std::vector<HTREEITEM>* siblings = childrenOf(*state, insert.hParent);
  if (!siblings) return nullptr;
  auto position = siblings->end();
  if (insert.hInsertAfter == TVI_FIRST) {
    position = siblings->begin();
  } else if (insert.hInsertAfter != TVI_LAST && insert.hInsertAfter) {
    position = std::find(siblings->begin(), siblings->end(), insert.hInsertAfter);
    if (position == siblings->end()) return nullptr;
    ++position;
  }
  const auto item = reinterpret_cast<HTREEITEM>(state->nextHandle++);
  Node node;
  // A top-level item stores a null parent, which childrenOf maps back to roots.
  node.parent = insert.hParent == TVI_ROOT ? nullptr : insert.hParent;
  if ((insert.item.mask & TVIF_TEXT) && insert.item.pszText) node.text = insert.item.pszText;
  if (insert.item.mask & TVIF_PARAM) node.param = insert.item.lParam;
  if (insert.item.mask & TVIF_CHILDREN) node.childrenFlag = insert.item.cChildren;
  // Only the expanded bit is taken from the given state, and only when stateMask includes it.
  if ((insert.item.mask & TVIF_STATE) && (insert.item.stateMask & TVIS_EXPANDED))
    node.expanded = (insert.item.state & TVIS_EXPANDED) != 0;
  siblings->insert(position, item);
  state->nodes.emplace(item, std::move(node));
  updateScrollRange(tree, *state);
  InvalidateRect(tree, nullptr, FALSE);
  return item;
}

void endEdit(HWND tree, bool cancel);

// Preorder: the item, then each child's subtree.
void collectSubtree(const TreeState& state, HTREEITEM item, std::vector<HTREEITEM>& into) {
  into.push_back(item);
  for (HTREEITEM child : state.nodes.at(item).children) collectSubtree(state, child, into);
}

BOOL deleteItem(HWND tree, HTREEITEM item) {
  std::shared_ptr<TreeState> state = treeOf(tree);
  std::vector<HTREEITEM> going;
  // A null or TVI_ROOT item deletes every item.
  if (!item || item == TVI_ROOT) {
    for (HTREEITEM root : state->roots) collectSubtree(*state, root, going);
  } else {
    if (!isRealItem(*state, item)) return FALSE;
    collectSubtree(*state, item, going);
  }
  // An editor open on any item being deleted is cancelled while that item still exists for
  // TVN_ENDLABELEDITW.
  if (state->edit && std::find(going.begin(), going.end(), state->editItem) != going.end()) endEdit(tree, true);
  const HTREEITEM old = state->caret;
  const bool caretGoes = old && std::find(going.begin(), going.end(), old) != going.end();
  // Read now because the selected item's Node is erased before TVN_SELCHANGEDW goes out.
  const LPARAM oldParam = caretGoes ? state->nodes.at(old).param : 0;
  if (!item || item == TVI_ROOT) {
    state->roots.clear();
  } else if (std::vector<HTREEITEM>* siblings = childrenOf(*state, state->nodes.at(item).parent)) {
    siblings->erase(std::remove(siblings->begin(), siblings->end(), item), siblings->end());
  }
  for (HTREEITEM each : going) state->nodes.erase(each);
  // A press armed on a deleted item could later name it in TVN_BEGINDRAGW, so it is disarmed.
  if (std::find(going.begin(), going.end(), state->pressItem) != going.end()) state->pressArmed = false;
  updateScrollRange(tree, *state);
  InvalidateRect(tree, nullptr, FALSE);
  // Losing the selection through deletion sends only TVN_SELCHANGEDW, which cannot be vetoed, with
  // TVC_UNKNOWN and a null new item.
  if (caretGoes) {
    state->caret = nullptr;
    NMTREEVIEWW record{};
    record.action = TVC_UNKNOWN;
    record.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
    record.itemOld.hItem = old;
    record.itemOld.lParam = oldParam;
    record.itemNew.mask = TVIF_HANDLE | TVIF_PARAM;
    notify(tree, record.hdr, TVN_SELCHANGEDW);
  }
  return TRUE;
}

BOOL getItem(HWND tree, TVITEMW& item) {
  const std::shared_ptr<TreeState> state = treeOf(tree);
  if (!isRealItem(*state, item.hItem)) return FALSE;
  const Node& node = state->nodes.at(item.hItem);
  if (item.mask & TVIF_PARAM) item.lParam = node.param;
  // An item with real children reports 1; otherwise the count set through TVIF_CHILDREN comes
  // back.
  if (item.mask & TVIF_CHILDREN) item.cChildren = node.children.empty() ? node.childrenFlag : 1;
  // A zero stateMask returns every state bit.
  if (item.mask & TVIF_STATE)
    item.state = ((node.expanded ? TVIS_EXPANDED : 0) | (state->caret == item.hItem ? TVIS_SELECTED : 0)) &
                 (item.stateMask ? item.stateMask : 0xFFFFFFFFU);
  if ((item.mask & TVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
    // Copies at most cchTextMax-1 characters and always terminates. Example: cchTextMax 4 and the
    // text "Hello" give "Hel".
    const size_t count = std::min(node.text.size(), static_cast<size_t>(item.cchTextMax - 1));
    std::copy_n(node.text.begin(), count, item.pszText);
    item.pszText[count] = 0;
  }
  return TRUE;
}

// Changes only text, lParam and child count; state bits in the record are ignored, and a null
// pszText keeps the old text.
BOOL setItem(HWND tree, const TVITEMW& item) {
  const std::shared_ptr<TreeState> state = treeOf(tree);
  if (!isRealItem(*state, item.hItem)) return FALSE;
  Node& node = state->nodes.at(item.hItem);
  if ((item.mask & TVIF_TEXT) && item.pszText) node.text = item.pszText;
  if (item.mask & TVIF_PARAM) node.param = item.lParam;
  if (item.mask & TVIF_CHILDREN) node.childrenFlag = item.cChildren;
  InvalidateRect(tree, nullptr, FALSE);
  return TRUE;
}

HTREEITEM nextItem(HWND tree, UINT relation, HTREEITEM item) {
  const std::shared_ptr<TreeState> state = treeOf(tree);
  // Steps through the item's own sibling list, roots for a top-level item; past either end, or for
  // an unknown item, the result is null.
  auto siblingAt = [&](int step) -> HTREEITEM {
    if (!isRealItem(*state, item)) return nullptr;
    const std::vector<HTREEITEM>* siblings = childrenOf(*state, state->nodes.at(item).parent);
    const auto position = std::find(siblings->begin(), siblings->end(), item);
    const std::ptrdiff_t index = (position - siblings->begin()) + step;
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(siblings->size())) return nullptr;
    return (*siblings)[static_cast<size_t>(index)];
  };
  const std::vector<Row> rows = visibleRows(*state);
  // Only the low byte selects the relation.
  switch (relation & 0xFF) {
    case TVGN_ROOT: return state->roots.empty() ? nullptr : state->roots.front();
    case TVGN_NEXT: return siblingAt(1);
    case TVGN_PREVIOUS: return siblingAt(-1);
    case TVGN_PARENT: return isRealItem(*state, item) ? state->nodes.at(item).parent : nullptr;
    case TVGN_CHILD: {
      // A null item asks for the first root.
      const std::vector<HTREEITEM>* children = childrenOf(*state, item ? item : TVI_ROOT);
      return children && !children->empty() ? children->front() : nullptr;
    }
    case TVGN_CARET: return state->caret;
    case TVGN_FIRSTVISIBLE: {
      const int top = topRow(tree);
      return top >= 0 && top < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(top)].item : nullptr;
    }
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
      const int index = rowIndexOf(rows, item);
      // Neighbours come from the flattened rows, so they cross levels; an item not shown has none.
      const int next = index + ((relation & 0xFF) == TVGN_NEXTVISIBLE ? 1 : -1);
      return index >= 0 && next >= 0 && next < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(next)].item
                                                                             : nullptr;
    }
    case TVGN_LASTVISIBLE: return rows.empty() ? nullptr : rows.back().item;
    default: return nullptr;
  }
}

// As TVM_GETITEMRECT expects, the caller passes the item handle in the first bytes of the RECT,
// which is then overwritten with the label rectangle when textOnly is set, or else the whole row.
BOOL itemRect(HWND tree, BOOL textOnly, RECT& rect) {
  const std::shared_ptr<TreeState> state = treeOf(tree);
  const HTREEITEM item = *reinterpret_cast<HTREEITEM*>(&rect);
  const std::vector<Row> rows = visibleRows(*state);
  const int index = rowIndexOf(rows, item);
  if (index < 0) return FALSE;
  rect = textOnly ? labelRect(tree, *state, rows[static_cast<size_t>(index)], index) : rowRect(tree, index);
  return TRUE;
}

void scrollTo(HWND tree, int row) {
  SetScrollPos(tree, SB_VERT, row, TRUE);
  InvalidateRect(tree, nullptr, FALSE);
}

// Scrolls as little as needed. Example: page 10 and top row 5; row 2 scrolls to top 2, and row 17
// to top 8, making it the last whole row. An item not shown is left alone.
void ensureVisible(HWND tree, HTREEITEM item) {
  const std::shared_ptr<TreeState> state = treeOf(tree);
  const int index = rowIndexOf(visibleRows(*state), item);
  if (index < 0) return;
  const int page = std::max(1, static_cast<int>(clientOf(tree).bottom) / std::max(1, rowHeight(tree)));
  const int top = topRow(tree);
  if (index < top) scrollTo(tree, index);
  if (index >= top + page) scrollTo(tree, index - page + 1);
}

// The label editor: Enter and losing the focus end the edit with the text, Escape without.
LRESULT CALLBACK editorProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  // Before the link is stored, or after WM_NCDESTROY takes it, there is no saved procedure and
  // DefWindowProcW handles the message.
  const EditorLink link = editorLinks().with(edit, [](EditorLink& each) { return each; });
  if (!link.proc) return DefWindowProcW(edit, message, wParam, lParam);
  switch (message) {
    case WM_GETDLGCODE:
      // DLGC_WANTALLKEYS makes a dialog pass Enter and Escape here instead of using them itself.
      return CallWindowProcW(link.proc, edit, message, wParam, lParam) | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        endEdit(link.tree, wParam == VK_ESCAPE);
        return 0;
      }
      break;
    case WM_CHAR:
      // Drops the characters Enter and Escape produce, since the matching WM_KEYDOWN has already
      // ended the edit.
      if (wParam == u'\r' || wParam == 0x1B) return 0;
      break;
    case WM_KILLFOCUS: {
      // The edit control handles the loss first; the edit then ends with its text only if this
      // editor is still the tree's current one, which endEdit clears before moving the focus, so
      // its own SetFocus does not end the edit twice.
      const LRESULT result = CallWindowProcW(link.proc, edit, message, wParam, lParam);
      if (IsWindow(link.tree) && treeOf(link.tree)->edit == edit) endEdit(link.tree, false);
      return result;
    }
    // The link is taken before the last forward, and the saved procedure still receives
    // WM_NCDESTROY.
    case WM_NCDESTROY: editorLinks().take(edit); return CallWindowProcW(link.proc, edit, message, wParam, lParam);
    default: break;
  }
  return CallWindowProcW(link.proc, edit, message, wParam, lParam);
}

HWND editLabel(HWND tree, HTREEITEM item) {
  std::shared_ptr<TreeState> state = treeOf(tree);
  // One editor at a time: an open one is cancelled first.
  if (state->edit) endEdit(tree, true);
  if (!isRealItem(*state, item)) return nullptr;
  ensureVisible(tree, item);
  winstub::comctl::registerEditClass();
  const HWND edit =
      CreateWindowExW(0, WC_EDITW, state->nodes.at(item).text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 0,
                      0, tree, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr, nullptr);
  if (!edit) return nullptr;
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
  const auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit, GWLP_WNDPROC));
  // The link is stored before the procedure is swapped, so the first message editorProc sees
  // already finds the original procedure.
  editorLinks().with(edit, [&](EditorLink& link) {
    link = {tree, original};
    return 0;
  });
  SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&editorProc));
  // Recorded before TVN_BEGINLABELEDITW so the parent can reach the editor through
  // TVM_GETEDITCONTROL.
  state->edit = edit;
  state->editItem = item;
  NMTVDISPINFOW begin{};
  begin.item = describe(*state, item);
  begin.item.mask |= TVIF_TEXT;
  // The parent gets a copy of the text, so writes through pszText do not reach the item.
  std::u16string text = state->nodes.at(item).text;
  begin.item.pszText = text.data();
  begin.item.cchTextMax = static_cast<int>(text.size()) + 1;
  // A nonzero answer cancels, as do the item being deleted or another edit replacing this one
  // during the notification.
  if (notify(tree, begin.hdr, TVN_BEGINLABELEDITW) != 0 || !isRealItem(*state, item) || state->edit != edit) {
    if (state->edit == edit) state->edit = nullptr;
    if (IsWindow(edit)) DestroyWindow(edit);
    return nullptr;
  }
  const std::vector<Row> rows = visibleRows(*state);
  const int index = rowIndexOf(rows, item);
  RECT place = index >= 0 ? labelRect(tree, *state, rows[static_cast<size_t>(index)], index) : RECT{};
  // At least 40 pixels wide, one pixel left of the label and eight wider than it, so short or
  // empty labels stay editable.
  place.right = std::max(place.right, place.left + scaled(tree, 40));
  SetWindowPos(edit, nullptr, place.left - scaled(tree, 1), place.top, place.right - place.left + scaled(tree, 8),
               place.bottom - place.top, SWP_NOZORDER | SWP_SHOWWINDOW);
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  return edit;
}

// Clears the editor from the state first, so focus changes and notifications during this call see
// no edit in progress and do not re-enter. The text is read before the editor is destroyed.
void endEdit(HWND tree, bool cancel) {
  std::shared_ptr<TreeState> state = treeOf(tree);
  const HWND edit = state->edit;
  if (!edit) return;
  const HTREEITEM item = state->editItem;
  state->edit = nullptr;
  state->editItem = nullptr;
  std::u16string text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
  if (GetFocus() == edit) SetFocus(tree);
  if (isRealItem(*state, item)) {
    NMTVDISPINFOW end{};
    end.item = describe(*state, item);
    std::u16string buffer = text;
    if (!cancel) {
      // On cancel no text is offered and pszText stays null.
      end.item.mask |= TVIF_TEXT;
      end.item.pszText = buffer.data();
      end.item.cchTextMax = static_cast<int>(buffer.size()) + 1;
    }
    // A nonzero answer accepts the text; the item is checked again because the parent may have
    // deleted it meanwhile.
    if (notify(tree, end.hdr, TVN_ENDLABELEDITW) != 0 && !cancel && isRealItem(*state, item))
      state->nodes.at(item).text = text;
  }
  // The parent may already have destroyed the editor during the notification.
  if (IsWindow(edit)) DestroyWindow(edit);
  InvalidateRect(tree, nullptr, FALSE);
}

COLORREF backgroundOf(const TreeState& state) {
  return state.background == CLR_NONE ? GetSysColor(COLOR_WINDOW) : state.background;
}

// One record serves every stage; only the stage changes here, and callers set the rectangle and
// item fields first.
LRESULT customDraw(HWND tree, NMTVCUSTOMDRAW& draw, DWORD stage) {
  draw.nmcd.dwDrawStage = stage;
  return notify(tree, draw.nmcd.hdr, NM_CUSTOMDRAW);
}

void drawLines(HWND tree, HDC dc, const TreeState& state, const std::vector<Row>& rows, int index) {
  const Row& row = rows[static_cast<size_t>(index)];
  // No lines without TVS_HASLINES, or for roots that have no column of their own.
  if (!(styleOf(tree) & TVS_HASLINES) || row.depth + rootColumns(tree) == 0) return;
  const RECT line = rowRect(tree, index);
  // x is the middle of the item's level column; a horizontal stub runs from there to the column's
  // right edge.
  const int x = levelLeft(tree, row.depth) + indent(tree) / 2;
  const int y = (line.top + line.bottom) / 2;
  const HPEN pen = CreatePen(PS_SOLID, 1, RGB(160, 160, 160));
  const HGDIOBJ previous = SelectObject(dc, pen);
  MoveToEx(dc, x, y, nullptr);
  LineTo(dc, levelLeft(tree, row.depth) + indent(tree), y);
  const Node& node = state.nodes.at(row.item);
  const std::vector<HTREEITEM>& siblings = node.parent ? state.nodes.at(node.parent).children : state.roots;
  const bool first = siblings.front() == row.item;
  const bool last = siblings.back() == row.item;
  // The first root starts at the row's middle with nothing above it; other items continue the line
  // from the row above.
  MoveToEx(dc, x, first && !node.parent ? y : line.top, nullptr);
  // The last sibling stops one pixel past the middle, since LineTo leaves out its end point;
  // others run to the bottom edge to join the next sibling.
  LineTo(dc, x, last ? y + 1 : line.bottom);
  // The lines of the ancestors that have later siblings pass through this row.
  HTREEITEM ancestor = node.parent;
  // Walks up one level per step, drawing an ancestor's column only while depth plus rootColumns
  // stays positive, that is while that column is on screen.
  for (int depth = row.depth - 1; ancestor && depth + rootColumns(tree) > 0; --depth) {
    const Node& above = state.nodes.at(ancestor);
    const std::vector<HTREEITEM>& levelItems = above.parent ? state.nodes.at(above.parent).children : state.roots;
    if (levelItems.back() != ancestor) {
      const int ancestorX = levelLeft(tree, depth) + indent(tree) / 2;
      MoveToEx(dc, ancestorX, line.top, nullptr);
      LineTo(dc, ancestorX, line.bottom);
    }
    ancestor = above.parent;
  }
  SelectObject(dc, previous);
  DeleteObject(pen);
}

// A minus sign is always drawn; the vertical stroke, making a plus, only when collapsed.
void drawButton(HWND tree, HDC dc, const Row& row, int index, bool expanded) {
  const RECT box = buttonRect(tree, row, index);
  FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
  FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
  const HGDIOBJ previous = SelectObject(dc, GetStockObject(BLACK_PEN));
  const int middleX = (box.left + box.right) / 2;
  const int middleY = (box.top + box.bottom) / 2;
  MoveToEx(dc, box.left + 2, middleY, nullptr);
  LineTo(dc, box.right - 2, middleY);
  if (!expanded) {
    MoveToEx(dc, middleX, box.top + 2, nullptr);
    LineTo(dc, middleX, box.bottom - 2);
  }
  SelectObject(dc, previous);
}

void paint(HWND tree) {
  PAINTSTRUCT paintInfo{};
  const HDC dc = BeginPaint(tree, &paintInfo);
  const std::shared_ptr<TreeState> state = treeOf(tree);
  const RECT client = clientOf(tree);
  // The background is filled before the prepaint notification and whatever its answer, unlike the
  // per-item default drawing.
  const HBRUSH background = CreateSolidBrush(backgroundOf(*state));
  FillRect(dc, &client, background);
  DeleteObject(background);
  const HGDIOBJ previousFont = SelectObject(dc, state->font ? state->font : GetStockObject(DEFAULT_GUI_FONT));
  NMTVCUSTOMDRAW draw{};
  draw.nmcd.hdc = dc;
  draw.nmcd.rc = client;
  const LRESULT whole = customDraw(tree, draw, CDDS_PREPAINT);
  const std::vector<Row> rows = visibleRows(*state);
  // Without focus the selection shows only with TVS_SHOWSELALWAYS, then in the button face colour
  // instead of the highlight.
  const bool showSelection = state->focused || (styleOf(tree) & TVS_SHOWSELALWAYS);
  for (int index = topRow(tree); index < static_cast<int>(rows.size()); ++index) {
    const RECT line = rowRect(tree, index);
    // Stops at the first row below the client area; the loop starts at the top row, so rows
    // scrolled off above are skipped.
    if (line.top >= client.bottom) break;
    const Row& row = rows[static_cast<size_t>(index)];
    if (!isRealItem(*state, row.item)) break;  // a notification changed the tree: the next paint shows it
    // Copied so its text and flags stay valid if the item prepaint notification changes the map.
    const Node node = state->nodes.at(row.item);
    const bool selected = state->caret == row.item;
    draw.nmcd.rc = line;
    draw.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(row.item);
    draw.nmcd.lItemlParam = node.param;
    // The colours go to the parent in clrText and clrTextBk, and the default drawing below uses
    // whatever the parent left there.
    draw.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) | (selected && state->focused ? CDIS_FOCUS : 0);
    draw.clrText = GetSysColor(selected && state->focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    draw.clrTextBk = selected && showSelection ? GetSysColor(state->focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE)
                                               : backgroundOf(*state);
    draw.iLevel = row.depth;
    const LRESULT answer = (whole & CDRF_NOTIFYITEMDRAW) ? customDraw(tree, draw, CDDS_ITEMPREPAINT) : CDRF_DODEFAULT;
    // Checked again because the parent may have deleted the item during the item prepaint.
    if (!isRealItem(*state, row.item)) break;
    if (!(answer & CDRF_SKIPDEFAULT)) {
      drawLines(tree, dc, *state, rows, index);
      if (hasButton(tree, row, node)) drawButton(tree, dc, row, index, node.expanded);
      RECT label = labelRect(tree, *state, row, index);
      if (selected && showSelection) {
        const HBRUSH fill = CreateSolidBrush(draw.clrTextBk);
        FillRect(dc, &label, fill);
        DeleteObject(fill);
      }
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, draw.clrText);
      // Text starts 3 pixels into the label rectangle, inside its highlight fill.
      label.left += scaled(tree, 3);
      DrawTextW(dc, node.text.c_str(), static_cast<int>(node.text.size()), &label,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    // Unlike the prepaint's whole answer, this depends on the item's own answer.
    if (answer & CDRF_NOTIFYPOSTPAINT) customDraw(tree, draw, CDDS_ITEMPOSTPAINT);
  }
  draw.nmcd.rc = client;
  draw.nmcd.dwItemSpec = 0;
  if (whole & CDRF_NOTIFYPOSTPAINT) customDraw(tree, draw, CDDS_POSTPAINT);
  SelectObject(dc, previousFont);
  EndPaint(tree, &paintInfo);
}

void pressed(HWND tree, POINT point) {
  std::shared_ptr<TreeState> state = treeOf(tree);
  // Taken before SetFocus, so the click that focuses the tree cannot also start a label edit.
  const bool wasFocused = state->focused;
  if (GetFocus() != tree) SetFocus(tree);
  const TVHITTESTINFO hit = hitTest(tree, *state, point);
  if (!hit.hItem) return;
  // A button click toggles expansion and neither selects nor arms a drag.
  if (hit.flags & TVHT_ONITEMBUTTON) {
    expandItem(tree, hit.hItem, TVE_TOGGLE);
    return;
  }
  // With TVS_FULLROWSELECT a press anywhere on the row counts, the indent included.
  const bool onRow = (hit.flags & TVHT_ONITEM) || (styleOf(tree) & TVS_FULLROWSELECT);
  if (!onRow) return;
  // A click on the label of the already selected item, with the tree already focused and
  // TVS_EDITLABELS set, edits the label instead.
  if ((hit.flags & TVHT_ONITEMLABEL) && hit.hItem == state->caret && wasFocused && (styleOf(tree) & TVS_EDITLABELS)) {
    editLabel(tree, hit.hItem);
    return;
  }
  selectItem(tree, hit.hItem, TVC_BYMOUSE);
  // Arms a possible drag from this point on this item; moved decides whether it becomes one.
  state->pressArmed = true;
  state->pressPoint = point;
  state->pressItem = hit.hItem;
  state->dragSent = false;
}

// A pressed pointer that moves the drag distance from where it was first seen pressed starts a drag.
void moved(HWND tree, WPARAM keys, POINT point) {
  std::shared_ptr<TreeState> state = treeOf(tree);
  // Moving with the button up, or with dragging disabled, disarms any press.
  if (!(keys & MK_LBUTTON) || (styleOf(tree) & TVS_DISABLEDRAGDROP)) {
    state->pressArmed = false;
    return;
  }
  // A move with the button down but no press recorded arms from the current point, if that point
  // is over an item.
  if (!state->pressArmed) {
    const TVHITTESTINFO hit = hitTest(tree, *state, point);
    if (!hit.hItem || !((hit.flags & TVHT_ONITEM) || (styleOf(tree) & TVS_FULLROWSELECT))) return;
    state->pressArmed = true;
    state->pressPoint = point;
    state->pressItem = hit.hItem;
    state->dragSent = false;
    return;
  }
  if (state->dragSent) return;
  // The drag starts once the pointer leaves the system drag distance from the press point on
  // either axis; ptDrag reports the press point, not the current one.
  if (std::abs(point.x - state->pressPoint.x) < GetSystemMetrics(SM_CXDRAG) &&
      std::abs(point.y - state->pressPoint.y) < GetSystemMetrics(SM_CYDRAG))
    return;
  state->dragSent = true;
  notifyTree(tree, TVN_BEGINDRAGW, 0, nullptr, state->pressItem, state->pressPoint);
}

void keyDown(HWND tree, WPARAM key) {
  const std::shared_ptr<TreeState> state = treeOf(tree);
  const std::vector<Row> rows = visibleRows(*state);
  if (rows.empty()) return;
  // With no selection the index is -1: Down gives row 0 and Up clamps to row 0, while Home and End
  // need no selection.
  const int index = rowIndexOf(rows, state->caret);
  HTREEITEM target = nullptr;
  switch (key) {
    case VK_DOWN:
      target = rows[static_cast<size_t>(std::min(index + 1, static_cast<int>(rows.size()) - 1))].item;
      break;
    case VK_UP: target = rows[static_cast<size_t>(std::max(index - 1, 0))].item; break;
    case VK_HOME: target = rows.front().item; break;
    case VK_END: target = rows.back().item; break;
    case VK_LEFT:
      if (index < 0) return;
      // Left collapses an expanded item; otherwise it moves to the parent, and a root's null
      // parent leaves the selection unchanged.
      if (!expandItem(tree, state->caret, TVE_COLLAPSE)) target = state->nodes.at(state->caret).parent;
      break;
    case VK_RIGHT:
      if (index < 0) return;
      // Right expands a collapsed item; an item already expanded moves the selection to its first
      // child.
      if (!expandItem(tree, state->caret, TVE_EXPAND) && isRealItem(*state, state->caret) &&
          state->nodes.at(state->caret).expanded && !state->nodes.at(state->caret).children.empty())
        target = state->nodes.at(state->caret).children.front();
      break;
    default: return;
  }
  if (!target) return;
  // The new selection may be vetoed; the tree still scrolls to show the target.
  selectItem(tree, target, TVC_BYKEYBOARD);
  ensureVisible(tree, target);
}

void scrolled(HWND tree, WPARAM request) {
  const int page = std::max(1, static_cast<int>(clientOf(tree).bottom) / std::max(1, rowHeight(tree)));
  const int top = topRow(tree);
  switch (LOWORD(request)) {
    case SB_LINEUP: scrollTo(tree, top - 1); break;
    case SB_LINEDOWN: scrollTo(tree, top + 1); break;
    case SB_PAGEUP: scrollTo(tree, top - page); break;
    case SB_PAGEDOWN: scrollTo(tree, top + page); break;
    case SB_THUMBPOSITION:
    // The 16-bit thumb position in the high word is read as signed.
    case SB_THUMBTRACK: scrollTo(tree, static_cast<short>(HIWORD(request))); break;
    case SB_TOP: scrollTo(tree, 0); break;
    case SB_BOTTOM: scrollTo(tree, 1 << 20); break;
    default: break;
  }
}

LRESULT CALLBACK treeProc(HWND tree, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Creates the state now, though treeOf would also create it on first use.
    case WM_CREATE: treeOf(tree); return 0;
    case WM_NCDESTROY:
      // Erasing the entry does not free a state that a handler still holds during a notification.
      forgetTree(tree);
      winstub::forgetScrollBars(tree);
      return 0;
    case WM_PAINT: paint(tree); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      treeOf(tree)->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(tree, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(treeOf(tree)->font);
    // A new size changes how many rows fit, and with it the page size.
    case WM_SIZE: updateScrollRange(tree, *treeOf(tree)); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: {
      treeOf(tree)->focused = true;
      InvalidateRect(tree, nullptr, FALSE);
      NMHDR header{};
      notify(tree, header, NM_SETFOCUS);
      return 0;
    }
    case WM_KILLFOCUS: {
      treeOf(tree)->focused = false;
      InvalidateRect(tree, nullptr, FALSE);
      NMHDR header{};
      notify(tree, header, NM_KILLFOCUS);
      return 0;
    }
    case WM_LBUTTONDOWN: pressed(tree, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_MOUSEMOVE: moved(tree, wParam, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    // Releasing the button disarms the press, so a later move with the button down starts afresh
    // in moved.
    case WM_LBUTTONUP: treeOf(tree)->pressArmed = false; return 0;
    case WM_LBUTTONDBLCLK: {
      const TVHITTESTINFO hit = hitTest(tree, *treeOf(tree), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      // Double clicks on an item's label or button toggle its expansion.
      if (hit.hItem && (hit.flags & (TVHT_ONITEM | TVHT_ONITEMBUTTON))) expandItem(tree, hit.hItem, TVE_TOGGLE);
      return 0;
    }
    case WM_KEYDOWN: keyDown(tree, wParam); return 0;
    case WM_VSCROLL: scrolled(tree, wParam); return 0;
    case TVM_INSERTITEMW: {
      const auto* insert = reinterpret_cast<const TVINSERTSTRUCTW*>(lParam);
      return insert ? reinterpret_cast<LRESULT>(insertItem(tree, *insert)) : 0;
    }
    case TVM_DELETEITEM: return deleteItem(tree, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_EXPAND: return expandItem(tree, reinterpret_cast<HTREEITEM>(lParam), static_cast<UINT>(wParam));
    case TVM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      return rect ? itemRect(tree, static_cast<BOOL>(wParam), *rect) : FALSE;
    }
    // Counts every item, shown or not.
    case TVM_GETCOUNT: return static_cast<LRESULT>(treeOf(tree)->nodes.size());
    case TVM_GETINDENT: return indent(tree);
    case TVM_GETITEMHEIGHT: return rowHeight(tree);
    case TVM_GETVISIBLECOUNT:
      // Counts whole rows only; a partly shown last row is left out.
      return std::max(0, static_cast<int>(clientOf(tree).bottom) / std::max(1, rowHeight(tree)));
    case TVM_GETNEXTITEM:
      return reinterpret_cast<LRESULT>(nextItem(tree, static_cast<UINT>(wParam), reinterpret_cast<HTREEITEM>(lParam)));
    case TVM_SELECTITEM:
      // Only TVGN_CARET selection is handled; other actions fail.
      if ((wParam & 0xFF) != TVGN_CARET) return FALSE;
      return selectItem(tree, reinterpret_cast<HTREEITEM>(lParam), TVC_UNKNOWN);
    case TVM_HITTEST: {
      auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
      if (!info) return 0;
      *info = hitTest(tree, *treeOf(tree), info->pt);
      // The full result is written back into the caller's record and its item is returned.
      return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_ENSUREVISIBLE: ensureVisible(tree, reinterpret_cast<HTREEITEM>(lParam)); return TRUE;
    case TVM_GETITEMW:
    case TVM_SETITEMW: {
      auto* item = reinterpret_cast<TVITEMW*>(lParam);
      if (!item) return FALSE;
      return message == TVM_GETITEMW ? getItem(tree, *item) : setItem(tree, *item);
    }
    case TVM_EDITLABELW: return reinterpret_cast<LRESULT>(editLabel(tree, reinterpret_cast<HTREEITEM>(lParam)));
    case TVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(treeOf(tree)->edit);
    // A nonzero wParam cancels the edit; TRUE comes back even when no edit was open.
    case TVM_ENDEDITLABELNOW: endEdit(tree, wParam != 0); return TRUE;
    case TVM_SETBKCOLOR: {
      const std::shared_ptr<TreeState> state = treeOf(tree);
      const COLORREF previous = state->background;
      state->background = static_cast<COLORREF>(lParam);
      InvalidateRect(tree, nullptr, TRUE);
      // Returns the previous colour, or -1 when the system colour was in use.
      return static_cast<LRESULT>(previous == CLR_NONE ? static_cast<COLORREF>(-1) : previous);
    }
    case TVM_GETBKCOLOR: return static_cast<LRESULT>(treeOf(tree)->background);
    default: return DefWindowProcW(tree, message, wParam, lParam);
  }
}

}  // namespace

namespace winstub::comctl {

void registerTreeViewClass() {
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // CS_DBLCLKS lets WM_LBUTTONDBLCLK reach treeProc.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = &treeProc;
    windowClass.lpszClassName = WC_TREEVIEWW;
    return RegisterClassExW(&windowClass) != 0;
  }();
  (void)registered;
}

}  // namespace winstub::comctl

namespace {
// Registers during static initialisation, so tree windows can be created without an explicit call.
const bool kTreeViewClassRegistered = (winstub::comctl::registerTreeViewClass(), true);
}  // namespace
