#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <utility>

// Style bits of CMlAttribute::styleBits.
inline constexpr int style_plain = 1;
inline constexpr int style_bold = 2;
inline constexpr int style_italic = 4;

// Style numbers of the font-family styles (bit 0x20).
inline constexpr int style_family_bit = 0x20;
inline constexpr int style_double_struck = 33;
inline constexpr int style_script = 34;
inline constexpr int style_fraktur = 35;
inline constexpr int style_sans_serif = 36;
inline constexpr int style_monospace = 37;

// A value shared by the copies of its holder until one of them changes it, so that a style copied
// onto every node of a tree costs a pointer a node. The count is atomic: the reader's tables made once
// are copied on every thread.
template <typename T>
class CMlShared {
 public:
  CMlShared() = default;
  CMlShared(const CMlShared& other) noexcept : block(other.block) {
    if (block != nullptr) block->references.fetch_add(1, std::memory_order_relaxed);
  }
  CMlShared(CMlShared&& other) noexcept : block(std::exchange(other.block, nullptr)) {}
  CMlShared& operator=(CMlShared other) noexcept {
    std::swap(block, other.block);
    return *this;
  }
  ~CMlShared() { Release(); }

  // Null while no value was written.
  const T* Get() const { return block != nullptr ? &block->value : nullptr; }
  // The value to change: made at first use, and copied first while other holders share it.
  T& Write() {
    if (block == nullptr) {
      block = new Block{};
    } else if (block->references.load(std::memory_order_acquire) != 1) {
      Block* const copy = new Block{{1}, block->value};
      Release();
      block = copy;
    }
    return block->value;
  }
  void Reset() noexcept {
    Release();
    block = nullptr;
  }

 private:
  struct Block {
    std::atomic<int> references{1};
    T value;
  };
  void Release() noexcept {
    if (block != nullptr && block->references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete block;
  }

  Block* block = nullptr;
};

// A short text most styles leave empty (a size unit), a pointer wide.
class CMlSharedText {
 public:
  CMlSharedText() = default;
  explicit CMlSharedText(std::string_view value) { *this = value; }
  CMlSharedText& operator=(std::string_view value) {
    if (value.empty()) {
      text.Reset();
    } else {
      text.Write().assign(value);
    }
    return *this;
  }
  void clear() noexcept { text.Reset(); }
  bool empty() const { return text.Get() == nullptr; }
  const std::string& str() const;

  friend bool operator==(const CMlSharedText& a, std::string_view b) { return std::string_view(a.str()) == b; }
  friend bool operator==(const CMlSharedText& a, const CMlSharedText& b) { return a.str() == b.str(); }

 private:
  CMlShared<std::string> text;
};

// The style record every conversion node carries. Offsets are in units of which 220 make an em
// (horizontal) or an ex (vertical) in LaTeX output. A tree holds one per node, so the fields few
// styles set (the face and the template's size level) live in a record shared between copies.
class CMlAttribute {
 public:
  // Neighbouring characters with the same style can share a run.
  bool IsSameStyle(const CMlAttribute& other) const;
  // This record adds nothing to a reader's style-table entry.
  bool MatchesStyle(const CMlAttribute& other) const;

  const std::string& FontName() const;
  void SetFontName(std::string_view name);
  int FontIndex() const;
  void SetFontIndex(int index);
  // A template's own size level (size_level); -1 the level its place gives.
  int SizeLevel() const;
  void SetSizeLevel(int level);

  double size = -1;           // -1 unset
  CMlSharedText sizeUnit;     // "" points, "%" relative
  int nudgeX = 0;
  int nudgeY = 0;
  int color = 0;    // 0xRRGGBB
  int colorId = 0;  // colour number of the own format
  int styleBits = -1;   // -1 unset
  int styleIndex = -1;
  bool explicitStyle = false;

 private:
  struct Rare {
    std::string fontName;
    int fontIndex = -1;
    int sizeLevel = -1;
  };
  const Rare& Read() const;

  CMlShared<Rare> rare;
};

// The MathML script level that sets a size level's text (full size 0, the three script sizes 1 to 3), and back;
// -1 for a level MathML has no script level for.
int mathml_script_level(int sizeLevel);
int size_level_of_script_level(int scriptLevel);
