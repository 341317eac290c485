/*
 * Serialises a dialog described as plain data into the flat run of WORDs that Windows reads as an
 * extended dialog template. BuildDialogTemplate writes the header, caption and font, then passes
 * each row to WriteItem, and both append to one TemplateWriter. The format has no field offsets,
 * so the order of the writes is the format itself: a field added, dropped or moved shifts
 * everything after it. The style functions translate the portable flags into Windows bits.
 */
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
    // The cast through short keeps the sign bits of a negative coordinate: -1 is written as
    // 0xFFFF.
    void Short(int n) { Word(static_cast<WORD>(static_cast<short>(n))); }
    void DWord(DWORD d)
    {
        // The low word goes first, which gives the little-endian DWORD Windows expects in memory.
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
        // The count is in WORDs, so an odd count means two bytes past a boundary: 33 words are 66
        // bytes, and one zero word makes 68.
        if (m_words.size() % 2)
            Word(0);
    }
    std::vector<WORD> Take() { return std::move(m_words); }

private:
    std::vector<WORD> m_words;
};

DWORD EditStyleOf(unsigned style)
{
    DWORD edit = ES_LEFT | If(Has(style, kEditAutoHScroll), ES_AUTOHSCROLL) | If(Has(style, kEditReadOnly), ES_READONLY);
    // Password and right alignment are taken for single-line fields; the multi-line branch ignores
    // them and takes the vertical scrolling and Return flags instead.
    if (!Has(style, kEditMultiLine))
        return edit | If(Has(style, kEditPassword), ES_PASSWORD) | If(Has(style, kEditRight), ES_RIGHT);
    return edit | ES_MULTILINE | If(Has(style, kEditAutoVScroll), ES_AUTOVSCROLL) |
           If(Has(style, kEditWantReturn), ES_WANTRETURN) | If(Has(style, kCtlVScroll), WS_VSCROLL);
}

DWORD KindStyleOf(const SControlRow& row)
{
    switch (row.kind) {
    case ECtlKind::Edit:
        return EditStyleOf(row.style);
    case ECtlKind::Static:
        // SS_NOPREFIX shows an ampersand in a label as it is instead of underlining the next
        // letter.
        return SS_LEFT | SS_NOPREFIX;
    case ECtlKind::GroupBox:
        return BS_GROUPBOX;
    case ECtlKind::PushButton:
        return Has(row.style, kButtonDefault) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    case ECtlKind::RadioButton:
        return BS_AUTORADIOBUTTON;
    case ECtlKind::ListBox:
        // LBS_NOINTEGRALHEIGHT keeps the height given in the row; otherwise Windows shrinks the
        // list to whole lines.
        return LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
               If(Has(row.style, kListDisableNoScroll), LBS_DISABLENOSCROLL) |
               If(Has(row.style, kListUseTabStops), LBS_USETABSTOPS);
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
    // 0xFFFF announces that the next word is a class atom and not the start of a class name.
    out.Word(0xFFFF);
    out.Word(ClassAtomOf(row.kind));
    out.String(FromTemplate(row.text));
    out.Word(0); // no creation data
}

} // namespace

DWORD ControlStyleOf(const SControlRow& row)
{
    unsigned s = row.style;
    return WS_CHILD | KindStyleOf(row) | If(!Has(s, kCtlHidden), WS_VISIBLE) | If(Has(s, kCtlDisabled), WS_DISABLED) |
           If(Has(s, kCtlTabStop), WS_TABSTOP) | If(Has(s, kCtlGroup), WS_GROUP) | If(Has(s, kCtlBorder), WS_BORDER);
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
    unsigned s = tmpl.style;
    // DS_SETFONT makes Windows read the size, weight, charset and face that BuildDialogTemplate
    // writes after the caption, so the two must stay together. DS_CENTER places the window, which
    // is why the position can be 0, 0.
    return WS_POPUP | DS_SETFONT | DS_CENTER | If(Has(s, kDlgModalFrame), DS_MODALFRAME) |
           If(Has(s, kDlgCaption), WS_CAPTION) | If(Has(s, kDlgSysMenu), WS_SYSMENU);
}

DWORD DialogExStyleOf(const SDialogTemplate& tmpl)
{
    return If(Has(tmpl.style, kDlgAppWindow), WS_EX_APPWINDOW);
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
