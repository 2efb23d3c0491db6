#pragma once
// Start-up of the game's texts: the default table, the device's language and the tags every
// text may use.
#include <memory>
#include <string>

#include "resources/localised_text.h"

// The path of the default table inside the data set, without language and extension.
constexpr const char* kDefaultTextTable = "text/default";

// A localised text for every language of the game with the table at tableBasePath, switched to the
// language ChooseLanguage picks for the two codes, with the tags "cash", "ap", "token" and "player"
// (and "para" in Turkish) taken from the texts of the same keys.
std::unique_ptr<Quorvane::CLocalisedText> LoadLocaliser(const std::string& tableBasePath,
                                                        const std::string& deviceCode,
                                                        const std::string& hostCode);
// The same for the data set of the resource manager, the engine's language and the host's.
std::unique_ptr<Quorvane::CLocalisedText> LoadLocaliser();
