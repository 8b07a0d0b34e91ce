// Small resources of the frames tests: menus, accelerators, strings and
// bitmaps of their own, so the tests do not depend on the program's. The
// source defines AfxRegisterResources, which registers these tables; the
// frames test programs link it in place of pelix_resources (linking both
// fails with two definitions).
#pragma once

#include "platform/core/afxres.h"
#include "platform/core/resources.h"

#include <functional>
#include <vector>

// Ids of the test resources.
constexpr UINT IDR_TEST_MAIN = 2;
constexpr UINT IDR_TEST_CHILD = 20;
constexpr UINT IDR_TEST_OTHER = 21;
constexpr UINT IDB_TEST_STRIP = 30;    // three 8 x 6 pictures: red, green, blue
constexpr UINT IDB_TEST_TOOLS = 31;    // four 16 x 15 pictures for the screenshot
constexpr UINT ID_TEST_ALPHA = 32801;  // handled by the child frame
constexpr UINT ID_TEST_BETA = 32802;   // no handler anywhere
constexpr UINT ID_TEST_GAMMA = 32803;  // checked in the resource
constexpr UINT ID_TEST_EXPAND = 32804; // keypad plus in the child's table
constexpr UINT ID_TEST_PLUS = 32805;   // not in any table

// A 4-bit DIB of width x height whose columns are painted by colour index:
// pixel (x, y) gets pick(x, y); the palette is the standard 16 colours.
std::vector<BYTE> MakeTestDib(int width, int height, const std::function<int(int, int)>& pick);
