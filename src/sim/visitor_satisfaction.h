#pragma once
// How satisfied the park's visitors are with each thing they look for, each 0..1 where 1 means
// fully satisfied. The simulator computes it; visitors carry a copy.
struct SVisitorSatisfaction {
  float m_SaltyFood = 0;
  float m_SweetFood = 0;
  float m_Animals = 0;
  float m_Decorations = 0;
  float m_Toilets = 0;
  float m_Ticket = 0;
};
