#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "convert/tree/cml_base.h"
#include "core/mypool.h"

// The children lists are node blocks too: they are made and dropped with the nodes they hold.
template <typename T>
struct CMlNodeBlockAllocator {
  using value_type = T;

  CMlNodeBlockAllocator() = default;
  template <typename U>
  explicit CMlNodeBlockAllocator(const CMlNodeBlockAllocator<U>&) {}

  T* allocate(std::size_t count) {
    void* const block = node_block_alloc(count * sizeof(T));
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t count) noexcept { node_block_free(block, count * sizeof(T)); }

  friend bool operator==(const CMlNodeBlockAllocator&, const CMlNodeBlockAllocator&) { return true; }
};

// A list a node holds, made and dropped with it.
template <typename T>
using CMlNodeVector = std::vector<T, CMlNodeBlockAllocator<T>>;

// A node with children: it owns them and its writers visit them in order.
class CMlTemplate : public CMlBase {
 public:
  // Takes the node over, makes this template its parent and returns it as a link.
  CMlBase* AppendChild(std::unique_ptr<CMlBase> node);
  template <typename Node>
  Node* AppendChild(std::unique_ptr<Node> node) {
    Node* link = node.get();
    AppendChild(std::unique_ptr<CMlBase>(std::move(node)));
    return link;
  }
  // null when the index is not below the number of children.
  CMlBase* GetChild(std::size_t index) const;
  std::size_t GetChildCount() const { return children.size(); }
  // Hands the last child (or null) back to the caller, which takes it over.
  std::unique_ptr<CMlBase> RemoveLastChild();
  // Hands every child back to the caller in order.
  std::vector<std::unique_ptr<CMlBase>> ClearChildren();
  bool HasChildOfKind(int childKind) const;

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  void AppendQjf(std::string& out, const ImportParams* params) override;
  void PropagateScriptLevel(int& level, const double& scriptSize, const std::string& scriptSizeUnit,
                            const double& scriptScriptSize, const std::string& scriptScriptSizeUnit) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
  std::string GenerateAsciiMath(const AsciiMathExportParams* params) override;
  std::string GenerateWolframAlpha(const AsciiMathExportParams* params) override;
  std::string GenerateMathSpeech(const SpeechExportParams* params) override;
  void SetColor(int rgb, int colorId, bool apply) override;
  void NormalizeStyle() override;

  bool hasAlignMark = false;

 protected:
  // The children's texts of one writer concatenated in order.
  template <typename Params>
  std::string ConcatenateChildren(std::string (CMlBase::*writer)(const Params*), const Params* params) const {
    std::string text;
    for (const auto& child : children) text += (child.get()->*writer)(params);
    return text;
  }

  CMlNodeVector<std::unique_ptr<CMlBase>> children;
};
