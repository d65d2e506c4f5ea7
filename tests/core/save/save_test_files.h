#pragma once
// The save file fixtures written by the .NET runtime, kept under tests/data/savedata.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ember::core::test {

/// The folder of X.dat files and their X.json values.
std::filesystem::path SaveFixtureFolder();

/// Every .dat file there that has a .json sibling, sorted by name.
std::vector<std::filesystem::path> SaveFixtureFiles();

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace ember::core::test
