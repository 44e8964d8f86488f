#pragma once
// Reads the publisher's web base (content/config/web.json) into WebLinks; a base given on the
// command line wins. A missing or damaged file keeps the built-in base.
#include <string>

void LoadWebConfig(const std::string& path, const std::string& commandLineBase);
