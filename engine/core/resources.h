#pragma once
// Resources by path under one root ("music/UI_Shop.mp3", "Config/Hero", "Effect/MsgBox.prefab").
// Paths that would leave the root (absolute, "..", drive letters) are refused.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

void SetResourceRoot(const std::filesystem::path& root);
const std::filesystem::path& ResourceRoot();

// "music/UI_Shop.mp3" -> "music/UI_Shop": directory joined to the stem.
std::string ResourceName(std::string_view path);

// True when the path stays inside the root: relative, no "..", no empty or "." parts.
bool IsSafeResourcePath(std::string_view path);

// The file of a resource: the path as given when it exists, else the resource name with
// each extension in turn. Nothing when the path is unsafe or no file is there. Never logs.
std::optional<std::filesystem::path> FindResource(std::string_view path,
                                                  std::initializer_list<std::string_view> extensions = {});

// Reads a text resource (tables: "Config/Hero" finds Config/Hero.xml). Never logs.
std::optional<std::string> ReadTextResource(std::string_view path);

// Reads any file whole; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace eng
