/*
 * Charges and payouts go straight to the attached CPlayer, so the balances read back here are that
 * player's own, while the lock count, popularity and ticket price live in this object and stay
 * when the player is changed. A spend compares the balance with the amount before it deducts, so a
 * refusal leaves the player as it was. The player is borrowed and must stay alive while it is
 * attached.
 */
#pragma once
// A stand-in for the simulator's money side in the park tests: cash and AP through the player
// profile, a lock count, and the popularity the edits add.
#include <algorithm>

#include "map/zoo_map_hooks.h"
#include "shell/player.h"

class CPlayer;

class CZooPlayerEconomy : public IZooSimulator {
 public:
  explicit CZooPlayerEconomy(CPlayer* player = nullptr) : m_Player(player) {}

  // Null: nothing to pay with, nothing paid.
  void SetPlayer(CPlayer* player) { m_Player = player; }

  void Lock() override { ++m_Locks; }
  void Unlock() override {
    // An Unlock without a Lock is ignored; a count of -1 would swallow the next Lock.
    if (m_Locks > 0) --m_Locks;
  }
  bool AddExpenses(int32_t amount) override;
  void AddIncome(int32_t amount) override;
  void AddPopularity(int32_t delta) override { m_Popularity += delta; }
  int32_t GetCash() const override;
  int32_t GetStrongCurrency() const override;
  bool SpendStrongCurrency(int32_t amount) override;
  void AddObject(CGpObject& /*object*/) override {}
  void RemoveObject(CGpObject& /*object*/) override {}
  int32_t GetTicketPrice() const override { return m_TicketPrice; }
  // From a price of 3, a delta of -5 gives max(0, -2), which is 0.
  void IncTicketPrice(int32_t delta) override { m_TicketPrice = std::max(0, m_TicketPrice + delta); }

  bool IsLocked() const { return m_Locks > 0; }
  int64_t GetPopularity() const { return m_Popularity; }

 private:
  CPlayer* m_Player;
  int m_Locks = 0;
  int64_t m_Popularity = 0;
  int32_t m_TicketPrice = 3;
};

inline bool CZooPlayerEconomy::AddExpenses(int32_t amount) {
  // Zero and negative amounts succeed even without a player, and stop here because negating a
  // negative one would add cash.
  if (amount <= 0) return true;
  if (!m_Player || int64_t(m_Player->GetCash()) < int64_t(amount)) return false;
  m_Player->AddCash(-int64_t(amount));
  return true;
}

inline void CZooPlayerEconomy::AddIncome(int32_t amount) {
  if (m_Player && amount > 0) m_Player->AddCash(amount);
}

inline int32_t CZooPlayerEconomy::GetCash() const {
  return m_Player ? m_Player->GetCash() : 0;
}

inline int32_t CZooPlayerEconomy::GetStrongCurrency() const {
  return m_Player ? m_Player->GetAP() : 0;
}

inline bool CZooPlayerEconomy::SpendStrongCurrency(int32_t amount) {
  if (amount <= 0) return true;
  if (!m_Player || int64_t(m_Player->GetAP()) < int64_t(amount)) return false;
  m_Player->AddAP(-int64_t(amount));
  return true;
}
