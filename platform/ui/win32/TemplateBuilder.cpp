#include "platform/ui/win32/TemplateBuilder.h"

#include "platform/ui/DialogUnits.h"
#include "platform/ui/win32/ScreenText.h"

namespace {

bool Has(unsigned style, unsigned flag) { return (style & flag) != 0; }

DWORD If(bool bCondition, DWORD style) { return bCondition ? style : 0; }

// Writes the variable-length records of a DLGTEMPLATEEX in order.
class TemplateWriter {
public:
    void Word(WORD w) { m_words.push_back(w); }
    void Short(int n) { Word(static_cast<WORD>(static_cast<short>(n))); }
    void DWord(DWORD d)
    {
        Word(LOWORD(d));
        Word(HIWORD(d));
    }
    void String(const std::wstring& text)
    {
        m_words.insert(m_words.end(), text.begin(), text.end());
        Word(0);
    }
    // Each item starts on a DWORD boundary.
    void AlignDWord()
    {
        if (m_words.size() % 2)
            Word(0);
    }
    std::vector<WORD> Take() { return std::move(m_words); }

private:
    std::vector<WORD> m_words;
};

DWORD EditStyleOf(unsigned style)
{
    using namespace win32style;
    DWORD edit = ES_LEFT | If(Has(style, ES_AUTOHSCROLL), kAutoHScroll) | If(Has(style, ES_READONLY), kReadOnly);
    if (!Has(style, ES_MULTILINE))
        return edit | If(Has(style, ES_PASSWORD), kPassword) | If(Has(style, ES_RIGHT), kRight);
    return edit | kMultiLine | If(Has(style, ES_AUTOVSCROLL), kAutoVScroll) |
           If(Has(style, ES_WANTRETURN), kWantReturn) | If(Has(style, WS_VSCROLL), kVScroll);
}

DWORD KindStyleOf(const SControlRow& row)
{
    using namespace win32style;
    switch (row.kind) {
    case ECtlKind::Edit:
        return EditStyleOf(row.style);
    case ECtlKind::Static:
        return SS_LEFT | SS_NOPREFIX;
    case ECtlKind::GroupBox:
        return BS_GROUPBOX;
    case ECtlKind::PushButton:
        return Has(row.style, BS_DEFPUSHBUTTON) ? kDefPushButton : BS_PUSHBUTTON;
    case ECtlKind::RadioButton:
        return BS_AUTORADIOBUTTON;
    case ECtlKind::ListBox:
        return LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | kVScroll |
               If(Has(row.style, LBS_DISABLENOSCROLL), kDisableNoScroll) |
               If(Has(row.style, LBS_USETABSTOPS), kUseTabStops);
    }
    return 0;
}

void WriteItem(TemplateWriter& out, const SControlRow& row)
{
    out.AlignDWord();
    out.DWord(0); // help ID
    out.DWord(0); // extended style
    out.DWord(ControlStyleOf(row));
    for (int n : {row.x, row.y, row.cx, row.cy})
        out.Short(n);
    out.DWord(static_cast<DWORD>(row.nID));
    out.Word(0xFFFF);
    out.Word(ClassAtomOf(row.kind));
    out.String(FromTemplate(row.text));
    out.Word(0); // no creation data
}

} // namespace

DWORD ControlStyleOf(const SControlRow& row)
{
    using namespace win32style;
    unsigned s = row.style;
    return WS_CHILD | KindStyleOf(row) | If(!Has(s, CTL_HIDDEN), WS_VISIBLE) | If(Has(s, WS_DISABLED), kDisabled) |
           If(Has(s, WS_TABSTOP), kTabStop) | If(Has(s, WS_GROUP), kGroup) | If(Has(s, WS_BORDER), kBorder);
}

WORD ClassAtomOf(ECtlKind kind)
{
    switch (kind) {
    case ECtlKind::PushButton:
    case ECtlKind::RadioButton:
    case ECtlKind::GroupBox:
        return 0x0080;
    case ECtlKind::Edit:
        return 0x0081;
    case ECtlKind::Static:
        return 0x0082;
    case ECtlKind::ListBox:
        return 0x0083;
    }
    return 0;
}

DWORD DialogStyleOf(const SDialogTemplate& tmpl)
{
    using namespace win32style;
    unsigned s = tmpl.style;
    return WS_POPUP | DS_SETFONT | DS_CENTER | If(Has(s, DS_MODALFRAME), kModalFrame) |
           If(Has(s, WS_CAPTION), kCaption) | If(Has(s, WS_SYSMENU), kSysMenu);
}

DWORD DialogExStyleOf(const SDialogTemplate& tmpl)
{
    return If(Has(tmpl.style, WS_EX_APPWINDOW), win32style::kExAppWindow);
}

std::vector<WORD> BuildDialogTemplate(const SDialogTemplate& tmpl, const std::wstring& face)
{
    TemplateWriter out;
    out.Word(1);      // version
    out.Word(0xFFFF); // extended template
    out.DWord(0);     // help ID
    out.DWord(DialogExStyleOf(tmpl));
    out.DWord(DialogStyleOf(tmpl));
    out.Word(static_cast<WORD>(tmpl.rows.size()));
    for (int n : {0, 0, tmpl.cx, tmpl.cy})
        out.Short(n);
    out.Word(0); // no menu
    out.Word(0); // the dialog class
    out.String(FromTemplate(tmpl.caption));
    out.Word(static_cast<WORD>(LayoutPointSize(tmpl.nPointSize)));
    out.Word(FW_NORMAL);
    out.Word(MAKEWORD(FALSE, SHIFTJIS_CHARSET)); // not italic; Japanese, should the face be missing
    out.String(face);
    for (const SControlRow& row : tmpl.rows)
        WriteItem(out, row);
    return out.Take();
}
