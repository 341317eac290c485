/*
 * Connects the editor's controls to m_model, which holds the pairs and decides what a press does.
 * Each button handler passes the press on and gets an SEditorAction back, which CarryOut applies
 * to the controls. The dictionary is loaded in OnInitDialog and saved in OnDestroy.
 */
#include "client/app/OmakeEditDlg.h"

#include "client/core/Notice.h"
#include "platform/ui/DataExchange.h"
#include "resources/OmakeEditDialog.h"

using styles::EDictFailure;
using styles::SEditorAction;

COmakeEditDlg::COmakeEditDlg(CDialog* pParent) : CDialog(kOmakeEditDlg, pParent)
{
    // Esc never ends the editor; the file is written only when it closes.
    SwallowKey(kKeyEscape);
    // Quit only ends the dialog; saving is left to OnDestroy.
    MapCommand(IDC_OMAKE_QUIT, [this] { CDialog::OnOK(); });
    MapCommand(IDC_OMAKE_REGISTER, &COmakeEditDlg::OnRegister);
    MapCommand(IDC_OMAKE_DELETE, &COmakeEditDlg::OnDelete);
    MapCommand(IDC_OMAKE_PREV, &COmakeEditDlg::OnPrev);
    MapCommand(IDC_OMAKE_NEXT, &COmakeEditDlg::OnNext);
    MapCommand(IDC_OMAKE_CLEAR, &COmakeEditDlg::OnClear);
}

void COmakeEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OMAKE_LIST, m_editList);
    DDX_Control(pDX, IDC_OMAKE_HIDDEN_LIST, m_listHidden);
    DDX_Control(pDX, IDC_OMAKE_TO, m_editTo);
    DDX_Control(pDX, IDC_OMAKE_FROM, m_editFrom);
}

bool COmakeEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Enter in a word edit registers the pair.
    SetDefID(IDC_OMAKE_REGISTER);
    // Loading answers with an action too, so a failure box and the first list text take the same
    // path as after a button. The controls must be bound by then.
    CarryOut(m_model.Load(styles::kDictionaryFileName));
    return true;
}

// However the editor closes, the file is rewritten, also when nothing changed.
void COmakeEditDlg::OnDestroy()
{
    CDialog::OnDestroy();
    // The dialog is already going away, so a failed save is reported but not tried again.
    if (auto failure = m_model.Save(styles::kDictionaryFileName))
        ShowFailure(*failure);
}

void COmakeEditDlg::OnRegister()
{
    CarryOut(m_model.OnRegister(m_editFrom.GetWindowText(), m_editTo.GetWindowText()));
}

void COmakeEditDlg::OnDelete() { CarryOut(m_model.OnDelete()); }

void COmakeEditDlg::OnPrev() { CarryOut(m_model.OnPrev()); }

void COmakeEditDlg::OnNext() { CarryOut(m_model.OnNext()); }

void COmakeEditDlg::OnClear() { CarryOut(m_model.OnClear()); }

// Parts of the action that are not set leave their controls alone, so the model names only what
// changes. The failure box comes first and the focus last, after the texts are in place.
void COmakeEditDlg::CarryOut(const SEditorAction& action)
{
    if (action.failure)
        ShowFailure(*action.failure);
    if (action.edits) {
        m_editFrom.SetWindowText(action.edits->from);
        m_editTo.SetWindowText(action.edits->to);
    }
    if (action.listText)
        m_editList.SetWindowText(*action.listText);
    // Follows the new list text, so that the end scrolled to is the new one.
    if (action.scrollListToEnd)
        ScrollListToEnd();
    if (action.focusFromWord)
        m_editFrom.SetFocus();
}

void COmakeEditDlg::ShowFailure(EDictFailure failure)
{
    const client::SNotice& box = client::NoticeFor(failure);
    MessageBox(box.text, box.caption, kBoxOk);
}

void COmakeEditDlg::ScrollListToEnd()
{
    // Selecting from 0 to -1 takes in the whole text, with the caret at its end for ScrollCaret to
    // bring into view; a start of -1 then removes the selection, so the list is not left
    // highlighted.
    m_editList.SetSel(0, -1);
    m_editList.ScrollCaret();
    m_editList.SetSel(-1, -1);
    m_editList.ScrollCaret();
}
