/*
 * Pairs a list in order of release with a map of iterators into it, so that a texture is found and
 * unlinked without a search, and adjusts the byte total with each entry that comes or goes.
 */
#include "graphics/texture_keep.h"

namespace Quorvane {

size_t CTextureKeep::BytesOf(const platform::ITexture& texture) {
  const int w = texture.PixelsWide(), h = texture.PixelsHigh();
  return w > 0 && h > 0 ? size_t(w) * size_t(h) * 4 : 0;
}

void CTextureKeep::Keep(std::shared_ptr<platform::ITexture> texture) {
  if (!texture) return;
  // Keeping a texture twice moves it to the recent end rather than counting its bytes twice.
  Take(texture.get());
  m_Bytes += BytesOf(*texture);
  const platform::ITexture* key = texture.get();
  m_Order.push_back(std::move(texture));
  m_Where[key] = std::prev(m_Order.end());
}

void CTextureKeep::Take(const platform::ITexture* texture) {
  auto found = m_Where.find(texture);
  if (found == m_Where.end()) return;
  m_Bytes -= BytesOf(**found->second);
  m_Order.erase(found->second);
  m_Where.erase(found);
}

void CTextureKeep::Trim() {
  while (m_Bytes > m_Budget && !m_Order.empty()) {
    m_Bytes -= BytesOf(*m_Order.front());
    m_Where.erase(m_Order.front().get());
    m_Order.pop_front();
  }
}

void CTextureKeep::Clear() {
  m_Where.clear();
  m_Order.clear();
  m_Bytes = 0;
}

}  // namespace Quorvane
