#pragma once
// A time-limited announcement from the game server (a banner shown once in the park), and the
// promotion, which also discounts one item while it runs.
#include <cstdint>
#include <string>
#include <vector>

class CJSONObject;
class CDownloadManager;

class CAnnouncement {
 public:
  enum EState : int32_t { STATE_INVALID = -1, STATE_TO_SHOW = 0, STATE_SHOWN = 1, STATE_OUT = 2 };
  static constexpr size_t kMaxBannerName = 100;

  // Parses the server's object: state 0 when it holds what is required, else -1.
  explicit CAnnouncement(const CJSONObject* object);
  virtual ~CAnnouncement() = default;

  virtual void Displayed();
  virtual void ValidateState(int64_t now);
  // Queues the banner's download; answers the count queued (0 or 1).
  int AddDownloads(CDownloadManager& downloads);
  // Copies the finished banner into the cache's "ann/" folder; without one the state becomes -1.
  void ValidateDownloads(const CDownloadManager& downloads);
  void UpdateFromServer(const CAnnouncement& newer);
  // The record of the cache file.
  virtual void Serialize(std::vector<uint8_t>& chunk) const;

  EState GetState() const { return m_State; }
  uint32_t GetKind() const { return m_Kind; }
  const std::string& GetId() const { return m_Id; }
  const std::string& GetLabel() const { return m_Label; }
  const std::string& GetBannerUrl() const { return m_BannerUrl; }
  const std::string& GetBannerFileName() const { return m_BannerFileName; }
  int64_t GetStart() const { return m_Start; }
  int64_t GetEnd() const { return m_End; }

  // The banner's file name, made safe to use as one: the id and the URL's last segment with every
  // byte outside [A-Za-z0-9._-] replaced, never "." or "..", at most kMaxBannerName bytes.
  static std::string BannerFileName(const std::string& id, const std::string& url);
  // "YYYY-MM-DDTHH:MM:SS+hhmm" read in local time, the offset ignored; 0 when it does not read.
  static int64_t ParseDate(const std::string& text);

 protected:
  CAnnouncement(const CJSONObject* object, uint32_t kind);
  bool ParseJSON(const CJSONObject* object);

  EState m_State = STATE_INVALID;
  std::string m_Id, m_Label, m_BannerUrl, m_BannerFileName;
  int64_t m_Start = 0, m_End = 0;
  uint32_t m_Kind = 0;
};

class CPromotion : public CAnnouncement {
 public:
  enum ECurrency : uint32_t { CURRENCY_CASH = 1, CURRENCY_AP = 2 };

  explicit CPromotion(const CJSONObject* object);
  void Displayed() override;
  void ValidateState(int64_t now) override;
  void Serialize(std::vector<uint8_t>& chunk) const override;

  float GetDiscount() const { return m_Discount; }
  const std::string& GetItemId() const { return m_ItemId; }
  uint32_t GetCurrencies() const { return m_Currencies; }
  // Whether the server's object is a promotion rather than a plain announcement.
  static bool IsPromotion(const CJSONObject* object);

 private:
  float m_Discount = 0;
  std::string m_ItemId;
  uint32_t m_Currencies = 0;
};
