// What a compiled resource script holds, before it is written out as C++.
// The shapes follow the run-time tables of platform/core/resources.h.
#pragma once

#include "platform/core/controlkind.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rc {

// Menu item flags and accelerator flags, with the values of the classic API.
constexpr std::uint32_t kMfGrayed = 0x0001;
constexpr std::uint32_t kMfDisabled = 0x0002;
constexpr std::uint32_t kMfChecked = 0x0008;
constexpr std::uint32_t kMfPopup = 0x0010;
constexpr std::uint32_t kMfMenuBarBreak = 0x0020;
constexpr std::uint32_t kMfMenuBreak = 0x0040;
constexpr std::uint32_t kMfHelp = 0x4000;
constexpr std::uint32_t kMfSeparator = 0x0800;

constexpr std::uint8_t kFVirtKey = 0x01;
constexpr std::uint8_t kFNoInvert = 0x02;
constexpr std::uint8_t kFShift = 0x04;
constexpr std::uint8_t kFControl = 0x08;
constexpr std::uint8_t kFAlt = 0x10;

struct MenuItem {
    std::uint32_t flags = 0;
    std::uint32_t id = 0;
    std::string text;
    std::vector<MenuItem> items; // a popup's items
};

struct Menu {
    std::uint32_t id = 0;
    std::vector<MenuItem> items;
};

struct Accelerator {
    std::uint8_t fVirt = 0;
    std::uint16_t key = 0;
    std::uint16_t cmd = 0;
};

struct AcceleratorTable {
    std::uint32_t id = 0;
    std::vector<Accelerator> entries;
};

// The control kinds are the run-time tables' own.
using ControlKind = AfxRcControlKind;

struct Control {
    ControlKind kind = ControlKind::Other;
    std::string text;
    int id = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
};

struct Dialog {
    std::uint32_t id = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::string caption;
    int pointSize = 0;
    std::string font;
    std::vector<Control> controls;
};

struct Image {
    std::uint32_t id = 0;
    std::vector<std::uint8_t> dib;
    std::string source; // the picture file, for messages and comments
};

struct VersionInfo {
    std::uint16_t fileVersion[4] = {0, 0, 0, 0};
    std::uint16_t productVersion[4] = {0, 0, 0, 0};
    std::uint32_t fileFlagsMask = 0;
    std::uint32_t fileFlags = 0;
    std::uint32_t fileOS = 0;
    std::uint32_t fileType = 0;
    std::uint32_t fileSubtype = 0;
    std::string block; // "040904E4"
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::uint16_t> translation; // language, code page pairs
};

struct Symbol {
    std::string name;
    std::uint32_t value = 0;
};

struct Script {
    std::map<std::uint32_t, std::string> strings;
    std::vector<Menu> menus;
    std::vector<AcceleratorTable> accelerators;
    std::vector<Dialog> dialogs;
    std::vector<Image> bitmaps;
    std::vector<Image> icons;
    std::optional<VersionInfo> version;
    std::vector<Symbol> symbols;
    std::vector<std::string> filesRead; // every file the result depends on
};

} // namespace rc
