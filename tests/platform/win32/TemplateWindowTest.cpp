// Every dialog template of both programs becomes a window whose controls
// have the template's IDs, kinds, styles and places: dialog units mapped
// to pixels by Windows' own MapDialogRect for that dialog.
#include "FieldColumns.h"
#include "ProgramTemplates.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/win32/ControlText.h"
#include "platform/ui/win32/DialogFont.h"
#include "platform/ui/win32/EditChanges.h"
#include "platform/ui/win32/ScreenText.h"
#include "platform/ui/win32/Windows.h"
#include "protocol/Cp932.h"
#include "resources/ClientDialogs.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A dialog that lives only as long as its checks take: OnInitDialog hands the built window to
// onInit and then ends the dialog, so DoModal returns without anyone pressing a button.
class CTemplateDlg : public CDialog {
public:
    explicit CTemplateDlg(const SDialogTemplate& tmpl) : CDialog(tmpl) {}
    // Must be set before DoModal, since calling an empty std::function throws. An ASSERT inside it
    // leaves only the callback, so the dialog still ends.
    std::function<void(CTemplateDlg&)> onInit;

protected:
    bool OnInitDialog() override
    {
        onInit(*this);
        // The result also proves that the callback was reached: a dialog that was never built
        // could not return this value from DoModal.
        EndDialog(kIdOk);
        return false;
    }
};

// Push buttons, radio buttons and group boxes share one window class. What tells them apart is the
// button type in their style, which ButtonTypeOf gives.
const wchar_t* ClassOf(ECtlKind kind)
{
    switch (kind) {
    case ECtlKind::Edit:
        return L"Edit";
    case ECtlKind::Static:
        return L"Static";
    case ECtlKind::ListBox:
        return L"ListBox";
    default:
        return L"Button";
    }
}

// As the dialog manager places a control: its corner and its size are
// mapped each on its own (rounding the right edge apart from the width).
RECT PixelsOf(HWND hDlg, int x, int y, int cx, int cy)
{
    // MapDialogRect rounds each edge, so the order of adding and mapping matters. With a base unit
    // of 6 pixels for 4 dialog units, x = 1 and cx = 1 become 2 + 2 = 4, whereas mapping the right
    // edge 2 in one go would give 3.
    RECT corner{x, y, x, y};
    RECT size{0, 0, cx, cy};
    MapDialogRect(hDlg, &corner);
    MapDialogRect(hDlg, &size);
    return {corner.left, corner.top, corner.left + size.right, corner.top + size.bottom};
}

RECT PlaceInDialog(HWND hControl, HWND hDlg)
{
    RECT rect{};
    GetWindowRect(hControl, &rect);
    // A null source window stands for the screen, whose coordinates GetWindowRect returns. A RECT
    // is passed as its two corner points, hence the count of 2.
    MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The window of a row: by ID, or for IDC_STATIC rows by class and text.
HWND ControlOf(HWND hDlg, const SControlRow& row)
{
    // Many rows can share IDC_STATIC, and GetDlgItem would return the first of them whatever its
    // text.
    if (row.nID != IDC_STATIC)
        return GetDlgItem(hDlg, row.nID);
    // The first child that matches wins, so two IDC_STATIC rows with the same class and text would
    // both be checked against one window.
    for (HWND h = GetWindow(hDlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (IsClass(h, ClassOf(row.kind)) && WindowText(h) == FromTemplate(row.text))
            return h;
    }
    return nullptr;
}

// CheckRow asks only after edits, list boxes and statics have been branched off, so what reaches
// the default is taken for a group box.
DWORD ButtonTypeOf(const SControlRow& row)
{
    switch (row.kind) {
    case ECtlKind::PushButton:
        return (row.style & kButtonDefault) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    case ECtlKind::RadioButton:
        return BS_AUTORADIOBUTTON;
    default:
        return BS_GROUPBOX;
    }
}

void CheckRow(HWND hDlg, const SControlRow& row)
{
    SCOPED_TRACE(std::string("row ") + std::to_string(row.nID) + " " + row.text);
    HWND hControl = ControlOf(hDlg, row);
    // A missing control ends the checks of this row only; the caller goes on with the next row.
    ASSERT_NE(hControl, nullptr);
    EXPECT_TRUE(IsClass(hControl, ClassOf(row.kind)));
    RECT expected = PixelsOf(hDlg, row.x, row.y, row.cx, row.cy);
    RECT actual = PlaceInDialog(hControl, hDlg);
    // RECT has no comparison of its own, and vectors make a failure print all four edges at once.
    EXPECT_EQ(std::vector<LONG>({actual.left, actual.top, actual.right, actual.bottom}),
              std::vector<LONG>({expected.left, expected.top, expected.right, expected.bottom}));
    auto style = static_cast<DWORD>(GetWindowLongPtrW(hControl, GWL_STYLE));
    // The template's flags and the window's bits have their own values, so both sides are reduced
    // to yes or no before they are compared.
    EXPECT_EQ((style & WS_TABSTOP) != 0, (row.style & kCtlTabStop) != 0);
    EXPECT_EQ((style & WS_GROUP) != 0, (row.style & kCtlGroup) != 0);
    // The template marks what is hidden, the window what is visible, so the sense is turned round.
    // IsWindowVisible would not do, as it also depends on the dialog itself being shown.
    EXPECT_EQ((style & WS_VISIBLE) != 0, (row.style & kCtlHidden) == 0) << "shown with its dialog";
    // The low style bits mean different things in each window class: the value 4 is ES_MULTILINE
    // on an edit and BS_RADIOBUTTON on a button. They can be read only once the kind is known.
    if (row.kind == ECtlKind::Edit) {
        EXPECT_EQ((style & ES_MULTILINE) != 0, (row.style & kEditMultiLine) != 0);
        EXPECT_EQ((style & ES_READONLY) != 0, (row.style & kEditReadOnly) != 0);
        EXPECT_EQ((style & WS_VSCROLL) != 0, (row.style & kCtlVScroll) != 0);
    } else if (row.kind == ECtlKind::ListBox) {
        // Its scroll bar (and the WS_VSCROLL bit) comes when the lines need it,
        // unless the template keeps it.
        EXPECT_EQ(style & (LBS_NOINTEGRALHEIGHT | LBS_SORT), DWORD(LBS_NOINTEGRALHEIGHT));
        EXPECT_EQ((style & LBS_DISABLENOSCROLL) != 0, (row.style & kListDisableNoScroll) != 0);
        EXPECT_EQ((style & LBS_USETABSTOPS) != 0, (row.style & kListUseTabStops) != 0);
    } else if (row.kind != ECtlKind::Static) {
        // The button type is a number in the low bits, not one flag for each type, so it is
        // compared whole under its mask.
        EXPECT_EQ(style & BS_TYPEMASK, ButtonTypeOf(row));
    }
}

std::wstring FontFaceOf(HWND hDlg)
{
    auto hFont = reinterpret_cast<HFONT>(SendMessageW(hDlg, WM_GETFONT, 0, 0));
    // Zeroed, so that a window without a font of its own, for which WM_GETFONT returns null,
    // yields an empty name and fails the comparison.
    LOGFONTW lf{};
    GetObjectW(hFont, sizeof(lf), &lf);
    return lf.lfFaceName;
}

// Runs check inside each dialog of both programs, built from its template.
void ForEveryTemplate(const std::function<void(const SDialogTemplate&, HWND)>& check)
{
    std::vector<const SDialogTemplate*> templates = ServerTemplates();
    for (const SDialogTemplate* pTemplate : ClientTemplates())
        templates.push_back(pTemplate);
    for (const SDialogTemplate* pTemplate : templates) {
        SCOPED_TRACE("dialog " + std::to_string(pTemplate->nID));
        CTemplateDlg dlg(*pTemplate);
        // Capturing by reference works because DoModal does not return before the callback has
        // run.
        dlg.onInit = [&](CTemplateDlg& d) { check(*pTemplate, d.GetSafeHwnd()); };
        // Without this a dialog that could not be created would pass unnoticed, its checks never
        // having run.
        EXPECT_EQ(dlg.DoModal(), kIdOk);
    }
}

TEST(TemplateWindow, EveryTemplateOfBothProgramsIsBuiltAsItSays)
{
    ForEveryTemplate([](const SDialogTemplate& tmpl, HWND hDlg) {
        EXPECT_EQ(WindowText(hDlg), FromTemplate(tmpl.caption));
        RECT client{};
        GetClientRect(hDlg, &client);
        // The template's size is that of the client area, without frame and caption. From the
        // corner 0, 0 PixelsOf gives just the mapped size, and a client rectangle starts at 0, 0
        // too.
        RECT size = PixelsOf(hDlg, 0, 0, tmpl.cx, tmpl.cy);
        EXPECT_EQ(client.right, size.right);
        EXPECT_EQ(client.bottom, size.bottom);
        EXPECT_EQ(FontFaceOf(hDlg), DialogFace(tmpl.font));
        for (const SControlRow& row : tmpl.rows)
            CheckRow(hDlg, row);
    });
}

// The pixels a text takes on one line in its control's font.
SIZE TextExtent(HWND hControl, const std::wstring& text)
{
    HDC hdc = GetDC(hControl);
    auto hFont = reinterpret_cast<HFONT>(SendMessageW(hControl, WM_GETFONT, 0, 0));
    // A fresh device context holds the system font, so without this the text would be measured in
    // the wrong one.
    HGDIOBJ hOld = SelectObject(hdc, hFont);
    RECT rect{};
    // DT_CALCRECT measures into rect and draws nothing; DT_NOPREFIX makes an ampersand count as a
    // character.
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &rect, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, hOld);
    ReleaseDC(hControl, hdc);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// What a control's frame or glyph leaves of its width for the text.
LONG TextWidthRoom(HWND hControl, ECtlKind kind)
{
    RECT client{};
    GetClientRect(hControl, &client);
    // For a client width of 100 pixels a push button leaves 92 and a group box 84; a radio button
    // leaves 81 when the check mark is 15 wide.
    switch (kind) {
    case ECtlKind::PushButton:
        return client.right - 2 * 4; // bevel and focus frame
    case ECtlKind::RadioButton:
        return client.right - GetSystemMetrics(SM_CXMENUCHECK) - 4;
    case ECtlKind::GroupBox:
        return client.right - 2 * 8; // the title sits in from the frame's corners
    default:
        return client.right;
    }
}

TEST(TemplateWindow, EveryTextOfBothProgramsFitsOnOneLineOfItsControl)
{
    ForEveryTemplate([](const SDialogTemplate& tmpl, HWND hDlg) {
        int nTexts = 0;
        for (const SControlRow& row : tmpl.rows) {
            // Rows without a text of their own to show are passed over. An empty text is known by
            // its first byte, so the pointer must not be null.
            if (row.kind == ECtlKind::Edit || row.kind == ECtlKind::ListBox || !*row.text)
                continue;
            SCOPED_TRACE(row.text);
            HWND hControl = ControlOf(hDlg, row);
            ASSERT_NE(hControl, nullptr);
            const SIZE text = TextExtent(hControl, FromTemplate(row.text));
            RECT client{};
            GetClientRect(hControl, &client);
            EXPECT_LE(text.cx, TextWidthRoom(hControl, row.kind));
            // A group box's title sits on its frame and its client area spans the whole box, so
            // the height would say nothing.
            if (row.kind != ECtlKind::GroupBox) {
                EXPECT_LE(text.cy, client.bottom);
            }
            ++nTexts;
        }
        // Guards against a loop that skipped every row and so checked nothing.
        EXPECT_GT(nTexts, 0);
    });
}

// The list's client area as drawn, one COLORREF per pixel, row by row.
struct SPicture {
    int cx = 0;
    std::vector<COLORREF> pixels;
    // No range check: x must stay below cx and y below the height. In a picture 100 wide, the
    // pixel at 3, 2 is number 203.
    COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y * cx + x)]; }
};

// The list draws itself into a bitmap in memory, so the result does not depend on what is visible
// on the screen.
SPicture PictureOf(HWND hList)
{
    RECT client{};
    GetClientRect(hList, &client);
    HDC hdc = GetDC(hList);
    HDC hMem = CreateCompatibleDC(hdc);
    // Made to match the window's context, not hMem: a new memory context holds a monochrome
    // bitmap, and one compatible with it would lose the colours.
    HBITMAP hBitmap = CreateCompatibleBitmap(hdc, client.right, client.bottom);
    HGDIOBJ hOld = SelectObject(hMem, hBitmap);
    SendMessageW(hList, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hMem), PRF_CLIENT | PRF_ERASEBKGND);
    SPicture picture{client.right, {}};
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x)
            picture.pixels.push_back(GetPixel(hMem, x, y));
    }
    // A bitmap cannot be deleted while it is selected, so the old one goes back first.
    SelectObject(hMem, hOld);
    DeleteObject(hBitmap);
    DeleteDC(hMem);
    ReleaseDC(hList, hdc);
    return picture;
}

int SecondFieldStart(const SPicture& picture, const RECT& line)
{
    // Taken near the right end at half height, where the line must be free of text for the rest to
    // work.
    const COLORREF background = picture.At(line.right - 2, (line.top + line.bottom) / 2);
    return FieldAfterGap(line.left + 1, line.right, [&](int x) {
        // A pixel column counts as text if any pixel in it differs from the background. The line's
        // outermost pixels are left out, so that something drawn along its border is not taken for
        // a letter.
        for (int y = line.top + 1; y < line.bottom - 1; ++y) {
            if (picture.At(x, y) != background)
                return true;
        }
        return false;
    });
}

// Where the second field of each of a list's lines starts, as drawn.
std::vector<int> SecondFieldStarts(HWND hList)
{
    const SPicture picture = PictureOf(hList);
    std::vector<int> starts;
    for (int k = 0; k < static_cast<int>(SendMessageW(hList, LB_GETCOUNT, 0, 0)); ++k) {
        RECT line{};
        // The rectangle is in the list's client coordinates, the same as the picture's. The line
        // must be in view, or its pixels would lie outside the picture.
        SendMessageW(hList, LB_GETITEMRECT, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&line));
        starts.push_back(SecondFieldStart(picture, line));
    }
    return starts;
}

TEST(TemplateWindow, TabbedLinesOfTheServerListStandInColumnsUnderTheirHeadings)
{
    CTemplateDlg dlg(kFindServerDlg);
    // Filled inside the callback and judged after DoModal. If an ASSERT leaves the callback early
    // they stay empty and the size checks below fail.
    std::vector<int> starts;
    std::vector<int> startsAt144Dpi;
    int nHeading = -1;
    dlg.onInit = [&](CTemplateDlg& d) {
        CListBox list;
        list.Bind(d.GetDlgItem(IDC_FOUND_LIST), IDC_FOUND_LIST, ECtlKind::ListBox);
        ASSERT_TRUE(list.SetTabStops(kFoundTabStops));
        // Names of one, three and five letters: spaces could not line these up.
        for (const char* line : {"家\t10.0.0.9:3000\t10/10人", "会議室\t10.0.0.5:4000\t3/10人",
                                 "第二会議室\t192.168.100.200:65535\t0/10人"})
            list.AddString(SJ(line));
        HWND hList = d.GetDlgItem(IDC_FOUND_LIST);
        starts = SecondFieldStarts(hList);
        // The heading is placed in the dialog and the fields in the list, so the list's origin is
        // subtracted: a heading at 120 over a list starting at 12 stands at 108 in the list.
        POINT listOrigin{0, 0};
        MapWindowPoints(hList, d.GetSafeHwnd(), &listOrigin, 1);
        // ControlOf reads only the ID, kind and text of this made-up row; its place and size can
        // stay 0.
        HWND hHeading = ControlOf(d.GetSafeHwnd(), {IDC_STATIC, ECtlKind::Static, "アドレス:ポート", 0, 0, 0, 0, 0});
        nHeading = PlaceInDialog(hHeading, d.GetSafeHwnd()).left - listOrigin.x;
        // The text grows by half; the stops must grow with it.
        RECT suggested{};
        GetWindowRect(d.GetSafeHwnd(), &suggested);
        // SendMessageW returns only after the dialog has handled the change, so the list can be
        // drawn again at once.
        SendMessageW(d.GetSafeHwnd(), kDpiChangedMessage, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
        startsAt144Dpi = SecondFieldStarts(hList);
    };
    EXPECT_EQ(dlg.DoModal(), kIdOk);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_GT(starts[0], 0);
    EXPECT_EQ(starts, std::vector<int>(3, starts[0]));
    EXPECT_NEAR(nHeading, starts[0], 4) << "the heading stands over its column";
    ASSERT_EQ(startsAt144Dpi.size(), 3u);
    EXPECT_EQ(startsAt144Dpi, std::vector<int>(3, startsAt144Dpi[0]));
    // Half as far again, give or take the fonts' rounded average widths.
    EXPECT_GT(startsAt144Dpi[0], starts[0] * 4 / 3);
    // Together with the line above: a start of 96 must move to somewhere between 128 and 160,
    // around the exact 144.
    EXPECT_LT(startsAt144Dpi[0], starts[0] * 5 / 3);
}

LOGFONTW FontOf(HWND hControl)
{
    auto hFont = reinterpret_cast<HFONT>(SendMessageW(hControl, WM_GETFONT, 0, 0));
    LOGFONTW lf{};
    GetObjectW(hFont, sizeof(lf), &lf);
    return lf;
}

// 9 pt is 12 pixels at 96 dots per inch (the test prefix's screen) and 18 at 144.
TEST(TemplateWindow, TheControlsDrawAtTheTemplatesPointSizeAlsoAfterTheScreensDpiChanges)
{
    CTemplateDlg dlg(kEntryDlg);
    dlg.onInit = [](CTemplateDlg& d) {
        HWND hButton = d.GetDlgItem(IDC_EXCHANGE);
        EXPECT_EQ(std::wstring(FontOf(hButton).lfFaceName), FontFaceOf(d.GetSafeHwnd()));
        // In a LOGFONT a negative height is that of the characters, a positive one that of the
        // whole cell.
        EXPECT_EQ(FontOf(hButton).lfHeight, -12);
        RECT suggested{};
        GetWindowRect(d.GetSafeHwnd(), &suggested);
        SendMessageW(d.GetSafeHwnd(), kDpiChangedMessage, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
        // The font is asked for anew, because the dialog may have given the button another one.
        EXPECT_EQ(FontOf(hButton).lfHeight, -18);
        // A second control shows that the change reached more than the button.
        EXPECT_EQ(FontOf(d.GetDlgItem(IDC_ENTRY_ID)).lfHeight, -18);
    };
    EXPECT_EQ(dlg.DoModal(), kIdOk);
}

TEST(TemplateWindow, TheDialogFontIsOneWindowsHas)
{
    EXPECT_TRUE(IsFaceInstalled(DialogFace(kDialogFont))) << "the template's face or a stand-in, not a guess";
    // The counter-check: a function that found every face would pass the line above.
    EXPECT_FALSE(IsFaceInstalled(L"No Such Face Anywhere"));
}

} // namespace
