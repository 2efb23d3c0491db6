/*
 * Backs the park's cash and strong currency with the player's balances. A spend is all or nothing:
 * 300 against a balance of 250 returns false and takes nothing. Without a player, balances read 0
 * and positive spends fail.
 */
#include "map/zoo_map_economy.h"

#include "shell/player.h"

bool CZooPlayerEconomy::AddExpenses(int32_t amount) {
  if (amount <= 0) return true;
  if (!m_Player || int64_t(m_Player->GetCash()) < int64_t(amount)) return false;
  m_Player->AddCash(-int64_t(amount));
  return true;
}

void CZooPlayerEconomy::AddIncome(int32_t amount) {
  if (m_Player && amount > 0) m_Player->AddCash(amount);
}

int32_t CZooPlayerEconomy::GetCash() const {
  return m_Player ? m_Player->GetCash() : 0;
}

int32_t CZooPlayerEconomy::GetStrongCurrency() const {
  return m_Player ? m_Player->GetAP() : 0;
}

bool CZooPlayerEconomy::SpendStrongCurrency(int32_t amount) {
  if (amount <= 0) return true;
  if (!m_Player || int64_t(m_Player->GetAP()) < int64_t(amount)) return false;
  m_Player->AddAP(-int64_t(amount));
  return true;
}
