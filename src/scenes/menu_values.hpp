#pragma once

namespace stackhive {

// Where the menu's links lead. Only https links leave the game.
inline constexpr const char* kPrivacyPolicyLink = "https://stackhive.example.com/privacy";
// The game's store page, for the rating prompt.
inline constexpr const char* kStoreLink = "https://store.example.com/apps/stackhive";

}  // namespace stackhive
