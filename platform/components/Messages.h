#pragma once
#include <QtGlobal>
#include <cstdint>

namespace qu {

// A message delivered synchronously to a control by Perform: the control's WndProc runs before
// Perform returns, and whatever it stores in Result is Perform's answer.
struct TMessage {
    uint32_t Msg = 0;
    intptr_t WParam = 0;
    intptr_t LParam = 0;
    intptr_t Result = 0;
};

// Message numbers. Applications and the library number their own messages from WM_USER up;
// the platform's control messages live above CM_BASE.
constexpr uint32_t WM_USER = 0x0400;
constexpr uint32_t CM_BASE = 0xB000;
// Asks a data-aware control for its field data link: Result is the link's address, 0 for none.
constexpr uint32_t CM_GETDATALINK = CM_BASE + 63;

// Virtual key codes, as KeyDown and KeyUp receive them. Letters and digits are their upper-case
// ASCII codes ('A' = 0x41, '0' = 0x30).
constexpr uint16_t VK_BACK = 0x08;
constexpr uint16_t VK_TAB = 0x09;
constexpr uint16_t VK_RETURN = 0x0D;
constexpr uint16_t VK_SHIFT = 0x10;
constexpr uint16_t VK_CONTROL = 0x11;
constexpr uint16_t VK_MENU = 0x12;
constexpr uint16_t VK_PAUSE = 0x13;
constexpr uint16_t VK_CAPITAL = 0x14;
constexpr uint16_t VK_ESCAPE = 0x1B;
constexpr uint16_t VK_SPACE = 0x20;
constexpr uint16_t VK_PRIOR = 0x21; // Page Up
constexpr uint16_t VK_NEXT = 0x22;  // Page Down
constexpr uint16_t VK_END = 0x23;
constexpr uint16_t VK_HOME = 0x24;
constexpr uint16_t VK_LEFT = 0x25;
constexpr uint16_t VK_UP = 0x26;
constexpr uint16_t VK_RIGHT = 0x27;
constexpr uint16_t VK_DOWN = 0x28;
constexpr uint16_t VK_INSERT = 0x2D;
constexpr uint16_t VK_DELETE = 0x2E;
constexpr uint16_t VK_NUMPAD0 = 0x60; // VK_NUMPAD0 + n for keypad digit n
constexpr uint16_t VK_MULTIPLY = 0x6A;
constexpr uint16_t VK_ADD = 0x6B;
constexpr uint16_t VK_SUBTRACT = 0x6D;
constexpr uint16_t VK_DECIMAL = 0x6E;
constexpr uint16_t VK_DIVIDE = 0x6F;
constexpr uint16_t VK_F1 = 0x70; // VK_F1 + n - 1 for Fn, up to F24
constexpr uint16_t VK_NUMLOCK = 0x90;
constexpr uint16_t VK_SCROLL = 0x91;

// The classic code of a Qt key (0 when it has none). keypad selects the numeric-pad codes.
uint16_t VirtualKeyFromQt(int qtKey, bool keypad = false);

} // namespace qu
