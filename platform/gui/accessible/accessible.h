// The accessibility support of the windowing layer: what a screen reader
// (through Qt and the desktop's accessibility bus) hears of our own
// controls, which Qt cannot describe because it only sees widgets that we
// paint ourselves.
//
//   list boxes   a list, or with CListBox::IsTreeList a tree, with one child
//                per row, read through CListBox::GetRowInfo and driven through
//                CListBox::DoRowAction; a row's interface is made only when it
//                is asked for, and only the rows asked for are kept
//   tool bars    a tool bar whose buttons are named by their commands' prompts
//   status bars  a status bar whose panes are named by their texts
//
// Qt's own widgets (edits, buttons, labels, MDI sub-windows) keep Qt's own
// interfaces. AfxInstallAccessibility is called when the first frame window
// is made; calling it again does nothing.
#pragma once

void AfxInstallAccessibility();
