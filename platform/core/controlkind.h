// The kinds of dialog controls a resource script names. One definition for
// both sides: the resource compiler (tools/rc) writes the names below into
// the generated tables, and the run-time tables (resources.h) hold the values.
#pragma once

enum class AfxRcControlKind {
    GroupBox,
    AutoCheckBox,
    CheckBox,
    DefPushButton,
    PushButton,
    LText,
    CText,
    RText,
    Icon,
    Edit,
    ListBox,
    Other,
};

// The enumerator's name as C++ spells it ("GroupBox").
constexpr const char* AfxRcControlKindName(AfxRcControlKind kind) {
    switch (kind) {
    case AfxRcControlKind::GroupBox:
        return "GroupBox";
    case AfxRcControlKind::AutoCheckBox:
        return "AutoCheckBox";
    case AfxRcControlKind::CheckBox:
        return "CheckBox";
    case AfxRcControlKind::DefPushButton:
        return "DefPushButton";
    case AfxRcControlKind::PushButton:
        return "PushButton";
    case AfxRcControlKind::LText:
        return "LText";
    case AfxRcControlKind::CText:
        return "CText";
    case AfxRcControlKind::RText:
        return "RText";
    case AfxRcControlKind::Icon:
        return "Icon";
    case AfxRcControlKind::Edit:
        return "Edit";
    case AfxRcControlKind::ListBox:
        return "ListBox";
    case AfxRcControlKind::Other:
        return "Other";
    }
    return "Other";
}
