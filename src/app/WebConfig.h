#pragma once
// Reads the publisher's web base (content/config/web.json) into WebLinks; a base given on the
// command line wins. A missing or damaged file keeps the built-in base.
#include <string>
#include <string_view>

void LoadWebConfig(const std::string& path, const std::string& commandLineBase);
/// The file's text read into WebLinks over what is there; path names it in log lines.
void ReadWebConfig(std::string_view text, const std::string& path);
