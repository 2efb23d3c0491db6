/*
 * Reads the stored script first, so there is one to apply whatever the server does. Offline it is
 * applied at once; online the configuration stays untouched until the answer arrives and ApplyKept
 * runs.
 */
#include "online/remote_config.h"

#include "online/connection_manager.h"
#include "online/game_server.h"
#include "shell/config/config_script.h"
#include "shell/config/game_config.h"

namespace {

void ApplyKept(SGameConfig& config, const SVersion& version) {
  CConfigScript::Get()->Apply(config, version);
  InitConfig(config);
}

}  // namespace

void LoadConfigScript(CGameServer& server, SGameConfig& config, const SVersion& version) {
  CConfigScript* script = CConfigScript::Get();
  script->Deserialize();
  if (!CConnectionManager::ConnectionAvailable()) {
    script->Apply(config, version);
    return;
  }
  server.GetAppConfig(
      [&config, &version](CGameServerRequest* r) {
        // A failed request, or data that is not a JSON string, skips the load, and the script
        // already held is applied.
        const CJSONType* data = r->GetStatus() == 0 ? r->GetData() : nullptr;
        if (data && data->GetType() == JSONType::String) {
          CConfigScript* kept = CConfigScript::Get();
          if (kept->LoadFromString(static_cast<const CJSONString*>(data)->GetValue().c_str(), config,
                                   version))
            kept->Serialize();
        }
        ApplyKept(config, version);
      },
      nullptr);
}
