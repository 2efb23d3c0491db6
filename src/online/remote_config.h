#pragma once
// The configuration script: the stored one, refreshed from the game server when online. A script
// the server sends is kept (and stored, enciphered) only when it parses; either way the kept
// script is then applied to the configuration block.
struct SGameConfig;
struct SVersion;
class CGameServer;

// config and version must outlive the server's answer (the game scene's own).
void LoadConfigScript(CGameServer& server, SGameConfig& config, const SVersion& version);
