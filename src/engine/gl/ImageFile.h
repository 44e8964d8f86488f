#pragma once
// PNG files in and out (stb_image / stb_image_write, compiled privately in ImageFile.cpp).
#include <string>

#include "engine/gl/Image.h"

/// Loads a PNG as RGBA8, rows from the top; false when it cannot be read, with the reason in
/// *error, or in a log line when error is null.
bool LoadPng(const std::string& path, Image& out, std::string* error = nullptr);
/// Writes an image as PNG; false (and a log line) when the file cannot be written.
bool WritePng(const Image& image, const std::string& path);
