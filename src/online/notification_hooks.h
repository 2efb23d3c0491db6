#pragma once
// What the notification manager asks of the park, the HUD and the mail panel, which are built
// elsewhere; each may be left null, and then nothing is shown or credited.
#include <cstdint>
#include <string>

class CJSONObject;

// One mail as the panel shows it: text ids of the localised texts and the values of their tags.
struct SMail {
  std::string type;        // the notification's "type"
  std::string sender;      // tag "sender" of "notification_mail_from"
  std::string objectKey;   // "notification_mail_object" or "notification_mail_object_re"
  std::string objectText;  // tag "object": a text id ("..._gift", "..._loan_request") or a title
  bool objectIsTextId = false;
  std::string messageKey;  // a text id, or empty when message holds the text itself
  std::string message;     // the "info" text
  int64_t amount = 0;      // tag "amount" of a credited gift
  int32_t loanLength = 0;  // tag "loanlength" of an accepted loan
};

class INotificationHost {
 public:
  virtual ~INotificationHost() = default;
  // A gift opened: the park's income of category 1, and the HUD's bonus display of kind 2.
  virtual void CreditGift(int32_t amount) = 0;
  // An accepted loan: stores the item udid, with a new borrowed animal when folder is "animals";
  // the HUD's bonus display of kind 5. loan: the answer, kept as the animal's loan details.
  virtual void StoreBorrowed(const std::string& udid, const std::string& folder, CJSONObject* loan) = 0;
  // The ids of the mails credited so far (oldest first, separated by spaces) go into the save,
  // and the game is saved with what they credited, before the server hears they arrived. False
  // when the game could not be saved now: the server is then not told, and sends the mail again.
  virtual bool KeepCredited(const std::string& ids) = 0;
  virtual int32_t GetLoanLength() = 0;
  // The mail entry (side notification of kind 6) and the mail panel.
  virtual void AddMailEntry() = 0;
  virtual void RemoveMailEntry() = 0;
  virtual void ShowMail(const SMail& mail) = 0;
};
