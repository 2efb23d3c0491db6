#pragma once
// The host bridge: device services asked of the application's host side. The base class answers
// with defaults; on Linux the few services the desktop has go through the engine layer.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// One extra of StartActivity: two bounded texts, key then value.
struct SActivityExtra {
  char key[128] = {};
  char value[128] = {};
};

// Copies key and value, cut to 127 bytes each (never overruns, always terminated).
void SetActivityExtra(SActivityExtra& extra, const std::string& key, const std::string& value);

class COSTools {
 public:
  // The host's instance, made on first use (the Linux one here).
  static COSTools* GetInstance();
  static void Destroy();
  // Replaces the instance (tests that play another host); null restores the default on next use.
  static void SetInstance(std::unique_ptr<COSTools> tools);

  virtual ~COSTools() = default;
  // Texts answer "" when the host has none.
  virtual std::string GetUserFirstEmail() { return ""; }
  virtual std::string GetAppVersionString() { return ""; }
  virtual std::string GetPackageName() { return ""; }
  virtual void DisplayIndeterminateLoading(const std::string& /*text*/) {}
  virtual void HideIndeterminateLoading() {}
  virtual bool IsIndeterminateLoadingVisible() { return false; }
  virtual bool IsRetinaEnabled() { return false; }
  virtual void ShowOKPopup(const std::string& /*title*/, const std::string& /*text*/) {}
  virtual int GetDPI() { return -1; }
  virtual int GetXDPI() { return -1; }
  virtual int GetYDPI() { return -1; }
  virtual void Share(const std::string& /*subject*/, const std::string& /*text*/,
                     const std::string& /*link*/) {}
  virtual void OpenRater(const std::string& /*target*/) {}
  // 0 when the activity started, else -1.
  virtual int StartActivity(const std::string& /*name*/, const SActivityExtra* /*extras*/, int /*count*/) {
    return -1;
  }
  virtual bool IsScreenLocked() { return false; }
  // Kilobytes; fills only the outputs the host knows and that are not null.
  virtual int GetMemoryInfo(uint64_t* /*total*/, uint64_t* /*available*/, uint64_t* /*free*/) { return 0; }
  virtual std::string GetGoogleUserToken() { return ""; }
  virtual std::string GetDeviceModelName() { return ""; }
  virtual std::string GetLanguageCode() { return ""; }
};

// The desktop host: the engine's language, version and package name, message boxes for pop-ups,
// and log lines for what a desktop has no equivalent of.
class COSToolsLinux : public COSTools {
 public:
  std::string GetAppVersionString() override;
  std::string GetPackageName() override;
  void DisplayIndeterminateLoading(const std::string& text) override;
  void HideIndeterminateLoading() override;
  bool IsIndeterminateLoadingVisible() override { return m_loadingVisible; }
  void ShowOKPopup(const std::string& title, const std::string& text) override;
  void Share(const std::string& subject, const std::string& text, const std::string& link) override;
  void OpenRater(const std::string& target) override;
  int StartActivity(const std::string& name, const SActivityExtra* extras, int count) override;
  std::string GetLanguageCode() override;

 private:
  bool m_loadingVisible = false;
};

// The games service. Without a host it never signs in.
class CGooglePlayGames {
 public:
  virtual ~CGooglePlayGames() = default;
  virtual void Login(std::function<void(bool ok, const std::string& message)> done) {
    if (done) done(false, "Unsupported platform");
  }
  virtual void Logout() {}
  // The token is null when there is none.
  virtual void GetAccessToken(std::function<void(const char* token)> done) {
    if (done) done(nullptr);
  }
  virtual bool IsLoggedIn() { return false; }
  virtual void UnlockAchievement(const std::string& /*id*/) {}
  virtual void ShowAchievementsUI() {}
};
