#pragma once
#include <filesystem>
#include <string>

namespace stackhive {

// Where the game's data is found at run time: beside the executable (a build
// folder copies it there), one folder up (test programs live below it), or in
// the install prefix's share/stackhive. $STACKHIVE_ASSETS names another folder.
std::filesystem::path AssetsFolder();

// The default level layouts file and the labels' font, inside that folder.
std::string DefaultLevelsFile();
std::string DefaultFontFile();

}  // namespace stackhive
