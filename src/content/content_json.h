#pragma once
// Reading a content file as JSON: a file that is missing, unreadable or not JSON is a LoadError
// naming the file (and, for a parse fault, the line and column).
#include <filesystem>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "content/load_error.h"

namespace ember::content {

/// The parsed contents of `path`; `fileName` is the name errors give the file.
std::variant<nlohmann::json, LoadError> ReadContentJson(const std::filesystem::path& path, const std::string& fileName);

}  // namespace ember::content
