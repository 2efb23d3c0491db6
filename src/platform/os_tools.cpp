/*
 * Answers the game's requests for device services on a desktop, through one process-wide host
 * object made on first request. What the engine layer can do goes through platform::P(), whose
 * pointers are tested at each call, so a request made before the services are installed gets a
 * fallback constant, an empty text or no effect. Requests a desktop cannot meet end as a log line.
 */
#include "platform/os_tools.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace {

std::unique_ptr<COSTools> g_osTools;

void Log(const std::string& line) {
  if (platform::P().ui) platform::P().ui->Log("%s", line.c_str());
}

// An extra filled by hand may lack its terminator: read at most its buffer.
std::string Bounded(const char (&text)[128]) {
  return std::string(text, strnlen(text, sizeof text));
}

}  // namespace

// The "%s" format keeps percent signs in the texts literal. The cut counts bytes, so it can split
// a multi-byte character.
void SetActivityExtra(SActivityExtra& extra, const std::string& key, const std::string& value) {
  std::snprintf(extra.key, sizeof extra.key, "%s", key.c_str());
  std::snprintf(extra.value, sizeof extra.value, "%s", value.c_str());
}

COSTools* COSTools::GetInstance() {
  if (!g_osTools) g_osTools = std::make_unique<COSToolsLinux>();
  return g_osTools.get();
}

void COSTools::Destroy() {
  // Pointers handed out by GetInstance dangle from here on. The next GetInstance builds a new
  // host, with its loading flag down.
  g_osTools.reset();
}

void COSTools::SetInstance(std::unique_ptr<COSTools> tools) {
  g_osTools = std::move(tools);
}

std::string COSToolsLinux::GetAppVersionString() {
  return platform::P().app ? platform::P().app->AppVersion() : MENAGERIE_VERSION;
}

std::string COSToolsLinux::GetPackageName() {
  return platform::P().files ? platform::P().files->PackageName() : MENAGERIE_PACKAGE_NAME;
}

void COSToolsLinux::DisplayIndeterminateLoading(const std::string& text) {
  m_loadingVisible = true;
  Log("loading indicator shown: " + text);
}

void COSToolsLinux::HideIndeterminateLoading() {
  if (!m_loadingVisible) return;
  m_loadingVisible = false;
  Log("loading indicator hidden");
}

void COSToolsLinux::ShowOKPopup(const std::string& title, const std::string& text) {
  if (platform::P().ui) platform::P().ui->MessageBox(text, title);
}

void COSToolsLinux::Share(const std::string& subject, const std::string& text, const std::string& link) {
  Log("share (not on this desktop): " + subject + " | " + text + " | " + link);
}

void COSToolsLinux::OpenRater(const std::string& target) {
  Log("rating page (not on this desktop): " + target);
}

int COSToolsLinux::StartActivity(const std::string& name, const SActivityExtra* extras, int count) {
  std::string line = "activity (not on this desktop): " + name;
  // Null extras skip the loop whatever count says, as does a count of zero or less.
  for (int i = 0; extras && i < count; ++i)
    line += " " + Bounded(extras[i].key) + "=" + Bounded(extras[i].value);
  Log(line);
  return -1;
}

std::string COSToolsLinux::GetLanguageCode() {
  return platform::P().app ? platform::P().app->LanguageCode() : "";
}
