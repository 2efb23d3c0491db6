#pragma once
// Decoded pictures whose last texture record went, kept within a budget of bytes so that a
// picture asked for again is not decoded again; the least recently released go first. Pictures
// leave only at Trim, which the frame calls in its update: a picture drawn in a frame lives at
// least until that frame is on screen.
#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

#include "platform/renderer.h"

namespace Quorvane {

class CTextureKeep {
 public:
  explicit CTextureKeep(size_t budgetBytes) : m_Budget(budgetBytes) {}

  // The picture's last record is gone: keep it, as the most recent.
  void Keep(std::shared_ptr<platform::ITexture> texture);
  // The picture is held by a record again: it leaves the kept ones without being dropped.
  void Take(const platform::ITexture* texture);
  // Drops the least recently kept until the kept bytes fit the budget.
  void Trim();
  void Clear();

  size_t KeptBytes() const { return m_Bytes; }
  size_t KeptCount() const { return m_Order.size(); }
  size_t Budget() const { return m_Budget; }
  void SetBudget(size_t bytes) { m_Budget = bytes; }

  // What a picture weighs: four bytes a pixel.
  static size_t BytesOf(const platform::ITexture& texture);

 private:
  using Order = std::list<std::shared_ptr<platform::ITexture>>;  // least recent first
  size_t m_Budget;
  size_t m_Bytes = 0;
  Order m_Order;
  std::unordered_map<const platform::ITexture*, Order::iterator> m_Where;
};

}  // namespace Quorvane
